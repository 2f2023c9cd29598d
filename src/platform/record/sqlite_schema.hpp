#pragma once
// The record's tables, and what a record of an older program gains when this one opens it.
#include <sqlite3.h>

// Raised when the record's own tables change, so that an older program refuses a newer record.
inline constexpr int schemaVersion = 1;

// Makes the tables of a new record, or adds what an older record lacks, and stamps the version.
// False on failure; sqlite3_errmsg tells why.
bool applySchema(sqlite3* db);

// The record was made or brought up to date by this program's schema: what a record that cannot
// be written needs to be read.
bool schemaUpToDate(sqlite3* db);
