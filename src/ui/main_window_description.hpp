/*
 * Declares the accessor for the main window's description, built once and shared.
 */
#pragma once
#include "platform/widgets/window_description.hpp"

const WindowDescription& mainWindowDescription();
