#pragma once

#include <string>

#include <sqlite3.h>

namespace settings {

// The store's one table, and how to tell a store of ours from anything else found at its path.
inline constexpr const char* kReadSql = "SELECT value FROM settings WHERE key = ?1";
inline constexpr const char* kWriteSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

struct Inspection {
  enum class Verdict {
    Ready,        // a store of ours, whole, with the expected table
    Empty,        // a new file, or one created by a run that died first: needs its table
    Broken,       // not a database, damaged, or another program's database: move it aside
    Busy,         // another copy of the game holds it just now: try again shortly
    Unavailable,  // could not be looked at (no permission, I/O error): leave it alone
  };

  Verdict verdict = Verdict::Unavailable;
  std::string detail;  // what is wrong, for Broken, Busy and Unavailable
};

// What a failed SQLite call on the store says about it.
Inspection FailureOf(sqlite3* db, int resultCode);

// Reads every page (integrity check) and the schema. Writes nothing to the file, so a broken
// store keeps the bytes it had.
Inspection InspectStore(sqlite3* db);

// Creates the table in an empty store. Safe when another copy of the game does the same at the
// same moment. Returns Ready, or what went wrong.
Inspection CreateSchema(sqlite3* db);

}  // namespace settings
