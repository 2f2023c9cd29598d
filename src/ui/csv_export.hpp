#pragma once
// 导出 CSV in the record's windows: where the file goes is asked, the writing done, and the learner
// told where it went or that it could not be written.
#include "core/services/message_box_service.hpp"

#include <QString>
#include <functional>

class QWidget;

// Asks where the CSV file goes, offering `suggested`; an empty answer exports nothing.
using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// The save dialog.
QString askForCsvFile(QWidget* parent, const QString& suggested);

// Writes with `write` to the file `choose` gives, the cursor busy meanwhile, and says how it went.
void exportCsv(QWidget* parent, const FileChooser& choose, const QString& suggested,
               MessageBoxService& messages, const std::function<bool(const QString& path)>& write);
