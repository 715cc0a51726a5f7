#include "platform/settings/StoreSchema.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/settings/SqliteHandles.h"

namespace settings {
namespace {

// Marks the file as this game's settings store in the SQLite header ("GSET").
constexpr int kApplicationId = 0x47534554;
constexpr int kSchemaVersion = 1;

using Verdict = Inspection::Verdict;

// The columns of the first row of `sql`, as text (NULL reads as ""); nullopt with `failure` set
// when the query fails.
std::optional<std::vector<std::string>> QueryRow(sqlite3* db, const char* sql,
                                                 Inspection& failure) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const Statement statement(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW) {
    failure = FailureOf(db, rc);
    return std::nullopt;
  }
  std::vector<std::string> row;
  for (int column = 0; column < sqlite3_column_count(raw); ++column) {
    const unsigned char* text = sqlite3_column_text(raw, column);
    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  return row;
}

// SQLite only ever writes whole pages, so a file that ends inside a page was cut short; the
// missing tail would read as zeros and could pass the integrity check as data.
std::optional<Inspection> CheckWholePages(sqlite3* db) {
  Inspection failure;
  const auto pageSize = QueryRow(db, "PRAGMA page_size", failure);
  if (!pageSize) return failure;
  std::error_code error;
  const std::uintmax_t fileSize =
      std::filesystem::file_size(sqlite3_db_filename(db, "main"), error);
  if (error) return Inspection{Verdict::Unavailable, error.message()};
  if (fileSize % std::stoull(pageSize->front()) == 0) return std::nullopt;
  return Inspection{Verdict::Broken, "it was cut short: " + std::to_string(fileSize) +
                                         " bytes is not a whole number of " + pageSize->front() +
                                         "-byte pages"};
}

// Reads every page, so a truncated or garbled file is caught here rather than at some later read.
std::optional<Inspection> CheckIntegrity(sqlite3* db) {
  Inspection failure;
  const auto row = QueryRow(db, "PRAGMA integrity_check(1)", failure);
  if (!row) return failure;
  if (row->front() != "ok") {
    std::string report = row->front();
    std::replace(report.begin(), report.end(), '\n', ' ');
    return Inspection{Verdict::Broken, "failed its integrity check: " + report};
  }
  return CheckWholePages(db);
}

// Only a STRICT table keeps its values integers: any other would give text or fractions stored
// in it to GetInt as 0 or cut short. This game never made one.
Inspection NotStrict(sqlite3* db) {
  Inspection failure;
  const auto row = QueryRow(db,
                            "SELECT (SELECT quote(key) || ' = ' || quote(value) FROM settings"
                            " WHERE typeof(value) <> 'integer' LIMIT 1)",
                            failure);
  if (!row) return failure;
  const std::string& mistyped = row->front();
  return {Verdict::Broken,
          "its settings table is not STRICT" +
              (mistyped.empty() ? std::string()
                                : " and holds a value that is not an integer: " + mistyped)};
}

Inspection CheckSchema(sqlite3* db) {
  Inspection failure;
  const auto row = QueryRow(db,
                            "SELECT (SELECT application_id FROM pragma_application_id),"
                            " (SELECT user_version FROM pragma_user_version),"
                            " (SELECT count(*) FROM sqlite_schema),"
                            " (SELECT group_concat(described, ', ') FROM"
                            "   (SELECT name || ' ' || type || ' ' || pk || ' ' || \"notnull\""
                            "    AS described FROM pragma_table_info('settings') ORDER BY cid)),"
                            " (SELECT strict FROM pragma_table_list WHERE schema = 'main'"
                            "   AND name = 'settings')",
                            failure);
  if (!row) return failure;
  const std::string& id = (*row)[0];
  const std::string& version = (*row)[1];
  const std::string& objects = (*row)[2];
  const std::string& columns = (*row)[3];
  const std::string& strict = (*row)[4];

  if (id == "0" && version == "0" && objects == "0") return {Verdict::Empty, {}};
  if (id != std::to_string(kApplicationId)) {
    return {Verdict::Broken, "it is another program's database, application id " + id};
  }
  if (version != std::to_string(kSchemaVersion)) {
    return {Verdict::Broken, "its schema version is " + version + ", this game reads " +
                                 std::to_string(kSchemaVersion)};
  }
  if (columns != "key TEXT 1 1, value INTEGER 0 1") {
    return {Verdict::Broken, "its settings table is missing or has other columns"};
  }
  if (strict != "1") return NotStrict(db);
  return {Verdict::Ready, {}};
}

}  // namespace

Inspection FailureOf(sqlite3* db, int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {Verdict::Broken, sqlite3_errmsg(db)};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Verdict::Busy, sqlite3_errmsg(db)};
    default:
      return {Verdict::Unavailable, sqlite3_errmsg(db)};
  }
}

Inspection InspectStore(sqlite3* db) {
  if (auto damage = CheckIntegrity(db)) return *damage;
  return CheckSchema(db);
}

Inspection CreateSchema(sqlite3* db) {
  const std::string steps[] = {
      "BEGIN IMMEDIATE",
      "CREATE TABLE IF NOT EXISTS settings "
      "(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID",
      "PRAGMA application_id = " + std::to_string(kApplicationId),
      "PRAGMA user_version = " + std::to_string(kSchemaVersion),
      "COMMIT",
  };
  for (const std::string& step : steps) {
    if (const int rc = sqlite3_exec(db, step.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      Inspection failure = FailureOf(db, rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return failure;
    }
  }
  return {Verdict::Ready, {}};
}

}  // namespace settings
