#pragma once
// 导入句子… from start to end: the learner's files picked, read with progress, shown for a look
// before anything is written, then written as the next free chapter.
#include "core/installation/install_folder.hpp"
#include "core/services/message_box_service.hpp"

#include <optional>

class QWidget;

// The chapter made, when the learner chose to study it now.
std::optional<int> importSentences(QWidget* parent, const InstallFolder& installation,
                                   MessageBoxService& messages);
