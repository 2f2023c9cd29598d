#pragma once
// 听写设置: how often dictation plays each sentence, the pause between the plays, and the pace of
// a slow replay. Every choice is stored, and in effect, at once.
#include "core/settings/preferences_store.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& dictationWindowDescription();

class DictationWindow final : public DescribedWindow {
    Q_OBJECT
public:
    explicit DictationWindow(PreferencesStore& preferences);

private:
    void store();

    PreferencesStore& preferences_;
};
