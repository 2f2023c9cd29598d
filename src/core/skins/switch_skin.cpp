/*
 * Switches the Trainer's skin by integer code, 0 to 3, kept in state_.skinState. Codes 0 to 2
 * attach a skin file with aero on, and 3 detaches the engine.
 */
#include "core/text/codec.hpp"
#include "core/trainer/trainer.hpp"

void Trainer::attachSkin(const Text& fileName, int useName) {
    // When useName is 0, fileName is ignored and the default SkinH.She is used, which is why code
    // 0 passes an empty name.
    const Text path = useName != 0 ? "\\skn\\" + fileName : Text("\\skn\\SkinH.She");
    services_.skins.attach(folder_.locate(path));
    services_.skins.setAero(1);
}

bool Trainer::switchSkin(int code) {
    // Codes outside 0 to 3 change nothing but still return true.
    if (code < 0 || code > 3) {
        return true;
    }
    if (state_.skinState == code) {
        return false;
    }
    switch (code) {
    case 0:
        attachSkin("", 0);
        break;
    case 1:
        attachSkin("vista.she", 1);
        break;
    case 2:
        attachSkin(codec::gbk("银白经典.she"), 1);
        break;
    default:
        services_.skins.detach();
        break;
    }
    state_.skinState = code;
    return true;
}
