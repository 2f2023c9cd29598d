#pragma once
// What a learner does to a window's controls, with the real mouse and keyboard events.
#include "platform/widgets/described_window.hpp"

#include <string_view>

// A left click on the control's centre.
void clickControl(const DescribedWindow& window, std::string_view control);
// Opens the list's pop-up and takes item `item` (from 0) with Enter.
void pickItem(const DescribedWindow& window, std::string_view list, int item);
