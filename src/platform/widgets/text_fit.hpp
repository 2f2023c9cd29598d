#pragma once
// The window tables give each control a place measured for another system's font; the text of a
// control that does not fit its place is set smaller until it does.
class QWidget;

// The width the control needs to show its whole text on one line; 0 for a control whose text is
// not shown whole (a box, a list, a label cut with "…").
int widthForText(const QWidget& control);

// Makes the control's font smaller, a pixel at a time and no smaller than can be read, until its
// text fits its width.
void fitText(QWidget& control);
