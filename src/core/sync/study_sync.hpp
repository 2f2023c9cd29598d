#pragma once
// Studying on several computers through a folder that a sync tool carries (Syncthing, Nextcloud, a
// USB stick): this computer writes out what it kept, the others' files are merged into the record.
// The record stays outside the folder; it is this computer's cache of everyone's events.
#include "core/installation/install_folder.hpp"
#include "core/record/learning_record.hpp"
#include "core/services/program_services.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct MergeOutcome {
    // Answers of other computers added to the record.
    int answers = 0;
    // Files not whole yet (still being carried) or not readable: tried again next time.
    int waiting = 0;
    // The numbers the chapters that came from other computers got here.
    std::vector<int> chapters;
    // Files of a newer program, named once each.
    std::vector<std::string> newer;
    // The record could not keep a merge.
    bool failed = false;
    // Files were left for the next call: there was more than one call takes.
    bool more = false;
};

class StudySync {
public:
    // `installation`: where the learner's own chapters are given from and taken to.
    StudySync(LearningRecord& record, ClockService& clock, const InstallFolder& installation);

    // The synced folder; empty while not syncing.
    std::filesystem::path folder();
    // Syncs through `folder` from now on (made when missing): everything kept so far is written out
    // there at the next writeOut. False when the folder cannot be made or the record cannot keep it.
    bool choose(const std::filesystem::path& folder);
    bool stop();
    // This computer's name for the learner (its host name until the learner names it).
    Utf8Text computerName();
    bool rename(const Utf8Text& name);

    // Writes what the record kept since the last time into a new file of this computer's folder, and
    // the chapters imported since.
    // False when the folder could not be written (nothing is lost: it is tried again next time).
    bool writeOut();
    // Merges the other computers' files not merged yet, in one transaction of about `eventsAtOnce`
    // events at most (whole files, at least one), and adds their chapters once every file is in.
    MergeOutcome mergeIn(int eventsAtOnce = 10000);
    std::vector<OtherComputer> otherComputers() { return record_.syncJournal().otherComputers(); }

private:
    std::string device();

    LearningRecord& record_;
    ClockService& clock_;
    const InstallFolder& installation_;
    std::set<std::string> newerNamed_;
};
