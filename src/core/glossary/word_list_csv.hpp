#pragma once
// A chapter's word list as a CSV file for a spreadsheet or another flashcard program: UTF-8 with a
// byte order mark, one row per word.
#include "core/glossary/chapter_words.hpp"

// Written whole or not at all; false when the file could not be written.
bool writeWordList(const std::vector<ChapterWord>& words, const QString& path);
