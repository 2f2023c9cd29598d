#pragma once
// The skin the program wears: which of the four looks is applied, and switching between them.
#include "core/installation/install_folder.hpp"
#include "core/services/services.hpp"

class Skins {
public:
    Skins(InstallFolder folder, SkinEngine& engine);

    // 0 the default, 1 vista, 2 silver classic, 3 none. True when the look changed, or for a code
    // outside 0 to 3; false when that skin is applied already.
    bool switchSkin(int code);

private:
    void attach(const Text& skinFile);

    InstallFolder folder_;
    SkinEngine& engine_;
    // The code of the skin last applied; 0 at the start though nothing is attached then.
    int applied_ = 0;
};
