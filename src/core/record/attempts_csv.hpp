#pragma once
// The attempts as CSV (RFC 4180, UTF-8 with a byte order mark so spreadsheets read the Chinese),
// one row per attempt with the attempt table's columns.
#include "core/record/record_reports.hpp"

#include <QString>

// Written whole or not at all: a failure leaves any file at `path` as it was. False then.
bool exportAttempts(RecordReports& reports, const QString& path);
