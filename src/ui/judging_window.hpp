#pragma once
// 判分设置: the lenient profile's rules, retyping to correct and speed as a signal, each a switch
// stored, and in effect, the moment it is clicked.
#include "core/settings/preferences_store.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& judgingWindowDescription();

class JudgingWindow final : public DescribedWindow {
    Q_OBJECT
public:
    explicit JudgingWindow(PreferencesStore& preferences);
};
