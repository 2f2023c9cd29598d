#pragma once
// The one-line status at the bottom of the main window, where progress and navigation are reported.
#include "core/text/text.hpp"

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void setStatus(const Text& status) = 0;
};
