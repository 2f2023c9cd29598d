/*
 * Applies one of four skins through the skin engine. Each of three codes attaches its own file
 * from the install folder's skn directory and turns on aero, while SkinCode::none detaches the
 * engine. applied_ remembers the last code, so asking for the current skin does nothing.
 */
#include "core/skins/skins.hpp"

#include "core/text/codec.hpp"

Skins::Skins(InstallFolder folder, SkinEngine& engine) : folder_(std::move(folder)), engine_(engine) {}

void Skins::attach(const Text& skinFile) {
    engine_.attach(folder_.locate("\\skn\\" + skinFile));
    engine_.setAero(1);
}

bool Skins::switchSkin(SkinCode code) {
    // Relies on the enumerators standard through none being consecutive. A code outside them is
    // ignored, yet still reports true.
    if (code < SkinCode::standard || code > SkinCode::none) {
        return true;
    }
    if (applied_ == code) {
        return false;
    }
    switch (code) {
    case SkinCode::standard:
        attach("SkinH.She");
        break;
    case SkinCode::vista:
        attach("vista.she");
        break;
    case SkinCode::silverClassic:
        attach(codec::gbk("银白经典.she"));
        break;
    case SkinCode::none:
        engine_.detach();
        break;
    }
    applied_ = code;
    return true;
}
