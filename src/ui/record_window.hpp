#pragma once
// The learning record at a glance: each chapter's progress, the last 16 weeks as a calendar,
// first-try accuracy per week, the reviews due, and every attempt exported as CSV.
#include "core/installation/install_folder.hpp"
#include "core/record/record_report.hpp"
#include "core/services/message_box_service.hpp"
#include "core/services/program_services.hpp"
#include "platform/widgets/described_window.hpp"
#include "ui/csv_export.hpp"

#include <QString>
#include <functional>

class AccuracyChart;
class CalendarChart;
class CellTableModel;

// The window's controls, their places and texts.
const WindowDescription& recordWindowDescription();

class RecordWindow final : public DescribedWindow {
    Q_OBJECT
public:
    RecordWindow(RecordReports& reports, ClockService& clock, const InstallFolder& folder,
                 MessageBoxService& messages);

    void setFileChooser(FileChooser choose) { chooseFile_ = std::move(choose); }

    const RecordReport& report() const { return report_; }
    CalendarChart* calendar() const { return calendar_; }
    AccuracyChart* accuracy() const { return accuracy_; }

private:
    void showChapters();
    void exportToChosenFile();

    RecordReports& reports_;
    ClockService& clock_;
    MessageBoxService& messages_;
    RecordReport report_;
    CellTableModel* chapters_;
    CalendarChart* calendar_;
    AccuracyChart* accuracy_;
    FileChooser chooseFile_;
};
