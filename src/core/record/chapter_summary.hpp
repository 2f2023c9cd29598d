#pragma once
// What a chapter's end tells the learner: of its questions, how many were ever answered, how many
// of those the latest visit answered right at the first try, and how many are in the mistakes book.
#include "core/text/text.hpp"

#include <vector>

struct ChapterSummary {
    int questions = 0;
    int practised = 0;
    int firstTry = 0;
    int inMistakesBook = 0;
};

// "本章 N 题，练习 m 题，一次答对 a 题（p%），b 题记入错题本", p of the questions practised.
Text summaryLine(const ChapterSummary& summary);
