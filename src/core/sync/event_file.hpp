#pragma once
// The event files in the synced folder: JSON, versioned, written whole once and never changed.
#include "core/record/sync_events.hpp"

#include <QByteArray>
#include <optional>

inline constexpr int eventFileVersion = 1;

QByteArray writeEventFile(const EventBatch& batch);

struct EventFileReading {
    // malformed: not (yet) a whole event file, such as one still being carried; newer: written by a
    // newer program, left alone.
    enum class Outcome { read, malformed, newer };
    Outcome outcome = Outcome::malformed;
    EventBatch batch;
};

EventFileReading readEventFile(const QByteArray& bytes);
