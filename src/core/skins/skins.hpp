#pragma once
// The skin the program wears: which of the four looks is applied, and switching between them.
#include "core/installation/install_folder.hpp"
#include "core/services/skin_engine.hpp"
#include "core/settings/preferences.hpp"

class Skins {
public:
    Skins(InstallFolder folder, SkinEngine& engine);

    // True when the look changed, or for a code outside the four; false when that skin is applied
    // already.
    bool switchSkin(SkinCode code);

private:
    void attach(const Text& skinFile);

    InstallFolder folder_;
    SkinEngine& engine_;
    // The skin last applied; the default at the start though nothing is attached then.
    SkinCode applied_ = SkinCode::standard;
};
