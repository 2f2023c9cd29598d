#pragma once
// Who made the program: five lines drawn onto the window when it is first shown.
#include "platform/widgets/canvas_ops.hpp"
#include "platform/widgets/described_window.hpp"

// The window's controls, their places and texts.
const WindowDescription& aboutWindowDescription();

class AboutWindow final : public DescribedWindow {
    Q_OBJECT
public:
    explicit AboutWindow(const CanvasOps& canvas);
};
