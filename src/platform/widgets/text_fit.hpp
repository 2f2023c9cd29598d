#pragma once
// The window tables give each control a place measured for another system's font; the text of a
// control that does not fit its place is set smaller until it does.
class QWidget;

// Makes the control's font smaller, a pixel at a time and no smaller than can be read, until its
// text fits its width.
void fitText(QWidget& control);
