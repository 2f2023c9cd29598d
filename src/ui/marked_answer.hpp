#pragma once
// The expected sentence with a wrong answer's marks, as formatted text: each kind of fault in a
// colour and a style of its own, dark enough for the light boxes of every skin, and told apart by
// style as well as by colour.
#include "core/answering/answer_marks.hpp"

#include <vector>

class QPlainTextEdit;

void showMarks(QPlainTextEdit* box, const std::vector<WordPiece>& marks);

// Which colour and style is which fault, for the box's tooltip.
QString marksLegend();
