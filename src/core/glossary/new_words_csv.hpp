#pragma once
// The new-words book as a CSV file for a spreadsheet or another flashcard program: UTF-8 with a byte
// order mark, each word with its meaning from the glossary, the sentence it was met in and when it
// was added.
#include "core/glossary/glossary.hpp"
#include "core/record/new_words.hpp"

#include <QString>

// Written whole or not at all; false when the file could not be written.
bool writeNewWords(const std::vector<NewWord>& words, Glossary& glossary, const QString& path);

// A word's meanings on one line, as the glossary gives them; "" when it has none.
QString meaningOf(Glossary& glossary, const QString& word);
