#pragma once
// The chapters installed, numbered from 1 up to the first number without a chapter folder, and how
// many questions each has, counted as a chapter opened counts them. Read without the chapters'
// locks, so the chapter the trainer holds open is counted too. A chapter folder without a readable
// answer file is listed with 0 questions.
#include "core/installation/install_folder.hpp"

#include <vector>

struct ChapterSize {
    int chapter = 0;
    int questions = 0;
};

std::vector<ChapterSize> installedChapters(const InstallFolder& folder);

// The number of every chapter folder (res/section<N>, in any letter case), gaps and all, lowest
// first.
std::vector<int> chapterFolderNumbers(const InstallFolder& folder);
