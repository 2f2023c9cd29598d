#pragma once
// What a chapter's end tells the learner: of its questions, how many the latest visit answered right
// at the first try, and how many are in the mistakes book.
#include "core/record/learning_record.hpp"

#include <vector>

struct ChapterSummary {
    int questions = 0;
    int firstTry = 0;
    int inMistakesBook = 0;
};

// A sentence answered wrong stays in the mistakes book until two later first-try right answers on
// different days (UTC). `graded`: the sentence's graded attempts, oldest first.
bool inMistakesBook(const std::vector<Attempt>& graded);

// "本章 N 题，一次答对 a 题（p%），b 题记入错题本"
Text summaryLine(const ChapterSummary& summary);
