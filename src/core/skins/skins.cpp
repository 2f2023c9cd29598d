#include "core/skins/skins.hpp"

#include "core/text/codec.hpp"

Skins::Skins(InstallFolder folder, SkinEngine& engine) : folder_(std::move(folder)), engine_(engine) {}

void Skins::attach(const Text& skinFile) {
    engine_.attach(folder_.locate("\\skn\\" + skinFile));
    engine_.setAero(1);
}

bool Skins::switchSkin(int code) {
    if (code < 0 || code > 3) {
        return true;
    }
    if (applied_ == code) {
        return false;
    }
    switch (code) {
    case 0:
        attach("SkinH.She");
        break;
    case 1:
        attach("vista.she");
        break;
    case 2:
        attach(codec::gbk("银白经典.she"));
        break;
    default:
        engine_.detach();
        break;
    }
    applied_ = code;
    return true;
}
