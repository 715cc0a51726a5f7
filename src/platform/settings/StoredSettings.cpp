#include "platform/settings/StoredSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/settings/MoveAside.h"
#include "platform/settings/SqliteHandles.h"
#include "platform/settings/StoreSchema.h"

namespace settings {

struct StoreConnection {
  Connection db;  // declared first, so it is closed after its statements are finalized
  Statement read;
  Statement write;
  Statement version;  // changes when another connection has written
};

namespace {

using Verdict = Inspection::Verdict;

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

int UseDurableJournal(sqlite3* db) {
  // WAL with a sync on every commit: a returned write survives a kill or a power cut, and a
  // second copy of the game can read while the first one writes.
  for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
    if (const int rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      return rc;
    }
  }
  return SQLITE_OK;
}

Statement PrepareStatement(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

// Checks an opened file and brings it up to a ready store: durable journal, table in place.
Inspection MakeReady(sqlite3* db) {
  Inspection outcome = InspectStore(db);
  if (outcome.verdict == Verdict::Ready || outcome.verdict == Verdict::Empty) {
    if (const int rc = UseDurableJournal(db); rc != SQLITE_OK) return FailureOf(db, rc);
  }
  if (outcome.verdict == Verdict::Empty) {
    outcome = CreateSchema(db);
    if (outcome.verdict == Verdict::Ready) outcome = InspectStore(db);
  }
  if (outcome.verdict == Verdict::Ready && sqlite3_db_readonly(db, "main") == 1) {
    return {Verdict::Unavailable, "the file is read-only"};
  }
  return outcome;
}

// Opens the store at `path` ready for use, waiting up to `waitLimit` for another copy's lock. On
// anything but Ready the connection is closed again without folding its journal into the file,
// so a broken store is left byte for byte as it was.
std::unique_ptr<StoreConnection> Connect(const std::filesystem::path& path, Inspection& outcome,
                                         std::chrono::milliseconds waitLimit) {
  auto store = std::make_unique<StoreConnection>();
  sqlite3* db = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db.reset(db);
  if (opened != SQLITE_OK) {
    outcome = db ? FailureOf(db, opened) : Inspection{Verdict::Unavailable, sqlite3_errstr(opened)};
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, static_cast<int>(waitLimit.count()));

  outcome = MakeReady(db);
  if (outcome.verdict != Verdict::Ready) return nullptr;
  store->read = PrepareStatement(db, kReadSql);
  store->write = PrepareStatement(db, kWriteSql);
  store->version = PrepareStatement(db, "PRAGMA data_version");
  if (!store->read || !store->write || !store->version) {
    outcome = FailureOf(db, sqlite3_errcode(db));
    return nullptr;
  }
  // Known good now: the last copy to close folds the journal back into the file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

// Two copies starting at once can meet a lock that SQLite does not wait for (switching a new
// store to WAL), so a busy store is tried again until the wait limit.
std::unique_ptr<StoreConnection> ConnectWhenFree(const std::filesystem::path& path,
                                                 Inspection& outcome) {
  const auto deadline = std::chrono::steady_clock::now() + StoredSettings::kDefaultWaitLimit;
  auto store = Connect(path, outcome, StoredSettings::kDefaultWaitLimit);
  while (!store && outcome.verdict == Verdict::Busy &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    store = Connect(path, outcome, StoredSettings::kDefaultWaitLimit);
  }
  return store;
}

using Rows = std::map<std::string, int64_t>;

bool FitsInt(int64_t value) {
  return value >= INT_MIN && value <= INT_MAX;
}

// Every key and value of the store; nullopt when they cannot be read.
std::optional<Rows> ReadRows(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &raw, nullptr) != SQLITE_OK) {
    return std::nullopt;
  }
  const Statement statement(raw);
  Rows rows;
  int rc = sqlite3_step(raw);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(raw)) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    rows.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
                 sqlite3_column_int64(raw, 1));
  }
  if (rc != SQLITE_DONE) return std::nullopt;
  return rows;
}

// Reads a store that cannot be opened for writing. Exclusive locking keeps SQLite's index of the
// journal in memory instead of in the "-shm" file, which a full disk cannot grow; the connection
// writes nothing and leaves the files as they are.
std::optional<Rows> ReadWhatCan(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  const Connection db(raw);
  if (opened != SQLITE_OK) return std::nullopt;
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) !=
          SQLITE_OK ||
      InspectStore(raw).verdict != Verdict::Ready) {
    return std::nullopt;
  }
  return ReadRows(raw);
}

std::optional<std::pair<uint64_t, uint64_t>> IdentityOf(const std::filesystem::path& file) {
  struct stat found {};
  if (stat(file.c_str(), &found) != 0) return std::nullopt;
  return std::pair<uint64_t, uint64_t>{found.st_dev, found.st_ino};
}

bool IsBusy(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Once the store is open SQLite waits for nothing (a write must not hold up a frame), so a read
// that meets another copy's lock is retried here until the wait limit.
int StepWithRetry(sqlite3_stmt* statement, std::chrono::milliseconds waitLimit) {
  const auto deadline = std::chrono::steady_clock::now() + waitLimit;
  int rc = sqlite3_step(statement);
  while (IsBusy(rc) && std::chrono::steady_clock::now() < deadline) {
    sqlite3_reset(statement);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rc = sqlite3_step(statement);
  }
  return rc;
}

// Leaves a cached statement ready for its next use, whichever way the current one ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  void BindKey(std::string_view key) {
    // An empty view may have no data pointer, which SQLite would bind as NULL instead of "".
    sqlite3_bind_text(statement_, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
  }

 private:
  sqlite3_stmt* statement_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Held while a copy of the game opens the store, so that copies starting together take turns at
// judging it: otherwise one could move aside the fresh store another has just made and writes
// to. The kernel lets go of the lock of a copy that dies holding it. The "<store>.lock" file
// lives only while a copy holds it: the holder removes it before letting go, and a copy that was
// waiting on the removed file tries again on the one now at the path.
class OpenLock {
 public:
  explicit OpenLock(const std::filesystem::path& store) : path_(store.string() + ".lock") {
    while (fd_ < 0 && error_ == 0) TryLock();
  }
  OpenLock(const OpenLock&) = delete;
  OpenLock& operator=(const OpenLock&) = delete;
  ~OpenLock() {
    if (fd_ < 0) return;
    unlink(path_.c_str());
    close(fd_);
  }

  // Empty when the lock is held, else why not.
  std::string Error() const { return error_ ? std::generic_category().message(error_) : ""; }

 private:
  void TryLock() {
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    while (flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = errno;
        close(fd);
        return;
      }
    }
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && stat(path_.c_str(), &named) == 0 && SameFile(held, named)) {
      fd_ = fd;
    } else {
      close(fd);
    }
  }

  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

std::string Described(const std::map<std::string, int, std::less<>>& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    if (!text.empty()) text += ", ";
    text += "'" + key + "' = " + std::to_string(value);
  }
  return text;
}

// "1 value", "2 values".
std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    return found->pw_dir;
  }
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

}  // namespace

std::unique_ptr<StoredSettings> StoredSettings::Open(const std::filesystem::path& path,
                                                     ErrorSink onError) {
  const auto report = [&onError](const std::string& line) {
    if (onError) onError(line);
  };
  const std::string store = "settings store " + Quoted(path);

  if (const std::filesystem::path folder = path.parent_path(); !folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      report("could not create the folder of " + store + ": " + error.message());
      return nullptr;
    }
  }

  const OpenLock lock(path);
  if (const std::string error = lock.Error(); !error.empty()) {
    report("could not lock " + store + " for opening: " + error);
    return nullptr;
  }
  Inspection found;
  auto connection = ConnectWhenFree(path, found);
  if (!connection && found.verdict == Verdict::Broken) {
    const MovedAside moved = MoveAside(path, std::chrono::system_clock::now());
    if (!moved.error.empty()) {
      report(store + " cannot be used (" + found.detail +
             ") and could not be moved aside: " + moved.error);
      return nullptr;
    }
    report(store + " cannot be used (" + found.detail + "); moved it to " + Quoted(moved.movedTo) +
           " and started a fresh store");
    connection = ConnectWhenFree(path, found);
  }
  if (!connection && found.verdict == Verdict::Unavailable) {
    if (const std::optional<Rows> rows = ReadWhatCan(path)) {
      report(store + " cannot be written to (" + found.detail + "); playing on with the " +
             Counted(rows->size(), "value") + " it holds, and trying again to write");
      std::unique_ptr<StoredSettings> readOnly(
          new StoredSettings(path, std::move(onError), nullptr));
      readOnly->openFailure_ = found.detail;
      readOnly->Adopt(*rows);
      return readOnly;
    }
  }
  if (!connection) {
    report("could not open " + store + ": " + found.detail);
    return nullptr;
  }
  return std::unique_ptr<StoredSettings>(
      new StoredSettings(path, std::move(onError), std::move(connection)));
}

std::filesystem::path StoredSettings::DefaultPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path base = dataHome && std::filesystem::path(dataHome).is_absolute()
                                         ? std::filesystem::path(dataHome)
                                         : HomeFolder() / ".local" / "share";
  return base / "game" / "settings.sqlite";
}

StoredSettings::StoredSettings(std::filesystem::path path, ErrorSink onError,
                               std::unique_ptr<StoreConnection> connection)
    : path_(std::move(path)), onError_(std::move(onError)) {
  if (connection) Use(std::move(connection));
}

StoredSettings::~StoredSettings() {
  Close();
}

bool StoredSettings::Close() {
  if (closed_) return pending_.empty();
  // The last chance to write what another copy kept from the disk, so here it is worth a wait.
  const auto deadline = std::chrono::steady_clock::now() + waitLimit_;
  int rc = WriteKept();
  while (rc != SQLITE_OK && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rc = WriteKept();
  }
  closed_ = true;
  if (rc != SQLITE_OK) {
    Report("could not write " + Described(pending_) + " before closing (" + WhyNotWritten(rc) +
           "); lost");
  }
  connection_.reset();
  return rc == SQLITE_OK;
}

void StoredSettings::Use(std::unique_ptr<StoreConnection> connection) {
  connection_ = std::move(connection);
  sqlite3_busy_timeout(connection_->db.get(), 0);
  storeFile_ = IdentityOf(path_);
  openFailure_.clear();
  lastCheck_.reset();
  ForgetIfChangedElsewhere();  // notes how far other copies' writes have come
}

void StoredSettings::Adopt(const std::map<std::string, int64_t>& rows) {
  for (const auto& [key, value] : rows) {
    if (FitsInt(value)) {
      known_.emplace(key, static_cast<int>(value));
    } else {
      known_.emplace(key, std::nullopt);
      ReportUnfitOnce(key, value);
    }
  }
}

bool StoredSettings::Reconnect() {
  const auto now = std::chrono::steady_clock::now();
  if (lastReconnect_ && now - *lastReconnect_ < freshness_) return false;
  lastReconnect_ = now;
  std::error_code ignored;
  if (!path_.parent_path().empty())
    std::filesystem::create_directories(path_.parent_path(), ignored);
  const OpenLock lock(path_);
  if (const std::string error = lock.Error(); !error.empty()) {
    openFailure_ = "could not lock it for opening: " + error;
    return false;
  }
  Inspection found;
  // Inside a frame: another copy's lock is waited for at the next try, not here.
  auto connection = Connect(path_, found, std::chrono::milliseconds(0));
  if (!connection) {
    openFailure_ = found.detail;
    return false;
  }
  Use(std::move(connection));
  return true;
}

void StoredSettings::NoticeStoreFileGone() {
  if (!connection_) return;
  const auto now = std::chrono::steady_clock::now();
  if (lastFileCheck_ && now - *lastFileCheck_ < freshness_) return;
  lastFileCheck_ = now;
  if (IdentityOf(path_) == storeFile_) return;

  // The connection still reads the old file: everything it holds goes to the new store, under
  // what this run set since.
  Values kept = pending_;
  if (const std::optional<Rows> rows = ReadRows(connection_->db.get())) {
    for (const auto& [key, value] : *rows) {
      if (FitsInt(value)) kept.emplace(key, static_cast<int>(value));
    }
  }
  for (const auto& [key, value] : known_) {
    if (value) kept.emplace(key, *value);
  }
  pending_ = std::move(kept);
  // SQLite neither folds the journal into a file that went away nor deletes the journal by its
  // name, so a new store there (ours or another copy's) keeps its own.
  connection_.reset();
  openFailure_ = "its file went away";
  Report("the file went away or was replaced while the game ran; writing its " +
         Counted(pending_.size(), "value") + " to a new store");
  lastReconnect_.reset();
}

std::optional<int> StoredSettings::Find(std::string_view key) const {
  if (const auto kept = pending_.find(key); kept != pending_.end()) return kept->second;
  ForgetIfChangedElsewhere();
  if (const auto known = known_.find(key); known != known_.end()) return known->second;
  const Reading read = ReadFromDisk(key);
  if (read.readable) known_.insert_or_assign(std::string(key), read.value);
  return read.value;
}

void StoredSettings::ForgetIfChangedElsewhere() const {
  // Without a connection, what this run read and wrote is all there is to go by.
  if (!connection_) return;
  const auto now = std::chrono::steady_clock::now();
  if (lastCheck_ && now - *lastCheck_ < freshness_) return;
  lastCheck_ = now;
  sqlite3_stmt* version = connection_->version.get();
  StatementUse use(version);
  const bool read = StepWithRetry(version, waitLimit_) == SQLITE_ROW;
  const sqlite3_int64 seen = read ? sqlite3_column_int64(version, 0) : -1;
  // When that cannot be told, everything is read afresh.
  if (!read || seen != dataVersion_) known_.clear();
  dataVersion_ = seen;
}

StoredSettings::Reading StoredSettings::ReadFromDisk(std::string_view key) const {
  // A store read whole at the start, or a run after closing, knows every key it has.
  if (!connection_) return {true, std::nullopt};
  sqlite3_stmt* read = connection_->read.get();
  StatementUse use(read);
  use.BindKey(key);
  const int rc = StepWithRetry(read, waitLimit_);
  if (rc == SQLITE_DONE) return {true, std::nullopt};
  if (rc != SQLITE_ROW) {
    Report("could not read '" + std::string(key) + "': " + sqlite3_errmsg(connection_->db.get()));
    return {};
  }
  const sqlite3_int64 value = sqlite3_column_int64(read, 0);
  if (!FitsInt(value)) {
    ReportUnfitOnce(key, value);
    return {true, std::nullopt};
  }
  return {true, static_cast<int>(value)};
}

void StoredSettings::ReportUnfitOnce(std::string_view key, int64_t value) const {
  if (!reportedUnfit_.emplace(key).second) return;
  Report("'" + std::string(key) + "' holds " + std::to_string(value) +
         ", which does not fit a stored setting; reading 0");
}

void StoredSettings::SetInt(std::string_view key, int value) {
  if (const auto bad = reportedUnfit_.find(key); bad != reportedUnfit_.end())
    reportedUnfit_.erase(bad);
  pending_.insert_or_assign(std::string(key), value);
  known_.insert_or_assign(std::string(key), value);
  WritePending();
  if (onWrite_) onWrite_(key, value);
}

void StoredSettings::WritePending() {
  if (closed_) return;
  NoticeStoreFileGone();
  const int rc = WriteKept();
  if (rc == SQLITE_OK) {
    failureReported_ = false;
    return;
  }
  // Another copy's lock is a moment's wait, not worth a line; anything else is.
  if (IsBusy(rc) || failureReported_) return;
  failureReported_ = true;
  Report("could not write " + Described(pending_) + " (" + WhyNotWritten(rc) +
         "); keeping the values and trying again");
}

std::string StoredSettings::WhyNotWritten(int resultCode) const {
  return connection_ ? sqlite3_errstr(resultCode) : openFailure_;
}

int StoredSettings::WriteKept() {
  if (pending_.empty()) return SQLITE_OK;
  if (!connection_ && !Reconnect()) return SQLITE_CANTOPEN;
  sqlite3* db = connection_->db.get();
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto kept = pending_.begin(); rc == SQLITE_OK && kept != pending_.end(); ++kept) {
    sqlite3_stmt* write = connection_->write.get();
    StatementUse use(write);
    use.BindKey(kept->first);
    sqlite3_bind_int(write, 2, kept->second);
    rc = sqlite3_step(write);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }
  pending_.clear();
  return SQLITE_OK;
}

void StoredSettings::Report(std::string_view what) const {
  if (onError_) onError_("settings store " + Quoted(path_) + ": " + std::string(what));
}

}  // namespace settings
