#include "platform/settings/StoredSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings/FullDisk.h"
#include "platform/settings/TestFiles.h"

namespace {

using settings::StoredSettings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT leaves this helper only, not the calling test, which carries on with the failure
  // recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class StoredSettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<StoredSettings> Open() { return OpenAt(path_); }

  // The error callback holds the fixture's address and may still be called while a store closes,
  // so a store must not outlive the fixture.
  std::unique_ptr<StoredSettings> OpenAt(const std::filesystem::path& path) {
    return StoredSettings::Open(path,
                                [this](std::string_view line) { errors_.emplace_back(line); });
  }

  // The files whose names say they were moved aside, in the store's folder.
  std::vector<std::filesystem::path> MovedAsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path())) {
      if (IsMovedAsideName(entry.path().filename().string())) found.push_back(entry.path());
    }
    return found;
  }

  // "settings.sqlite.broken-YYYYMMDD-HHMMSS", perhaps with a "-N" counter after it.
  static bool IsMovedAsideName(std::string_view name) {
    // Accepts "settings.sqlite.broken-20261222-211455" and the same with "-2" after it, but not
    // with "-wal", as a counter holds digits only. Journals moved along with a store are thus not
    // counted as a second moved file.
    constexpr std::string_view prefix = "settings.sqlite.broken-";
    // A pattern: d stands for any digit, the hyphen for itself.
    constexpr std::string_view date = "dddddddd-dddddd";
    // The length check comes first so that the loop below can index name over the whole pattern.
    if (!name.starts_with(prefix) || name.size() < prefix.size() + date.size()) return false;
    // isdigit is undefined for most negative values, which a plain char can hold.
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    name.remove_prefix(prefix.size());
    for (std::size_t i = 0; i < date.size(); ++i) {
      if (date[i] == 'd' ? !isDigit(name[i]) : name[i] != date[i]) return false;
    }
    name.remove_prefix(date.size());
    if (name.empty()) return true;
    return name.size() > 1 && name[0] == '-' && std::all_of(name.begin() + 1, name.end(), isDigit);
  }

  test::ScratchDir dir_;
  // Two folders deep that do not exist yet: the first run creates them.
  std::filesystem::path path_ = dir_.Path() / "data" / "game" / "settings.sqlite";
  std::vector<std::string> errors_;
};

TEST_F(StoredSettingsTest, RoundTripsValuesAndReadsZeroForMissingKeys) {
  // The keys include an empty one, SQL text, non-Latin letters and 2000 characters, all of which
  // must be plain data; the values include both ends of int.
  const std::vector<std::pair<std::string, int>> cases = {
      {"Level", 6},
      {"level", -1},  // keys are case-sensitive
      {"weapon", INT_MAX},
      {"Coins", INT_MIN},
      {"zero", 0},
      {"", 42},
      {"x', 1); DROP TABLE settings; --", 7},
      {"ключ", 3},
      {std::string(2000, 'k'), 9},
  };
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_TRUE(std::filesystem::exists(path_));
  // Asked before anything is written, so an absence already looked up must give way to the later
  // write.
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->GetInt(key), 0) << key;
    EXPECT_EQ(store->Find(key), std::nullopt) << key;
  }

  for (const auto& [key, value] : cases) store->SetInt(key, value);
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->GetInt(key), value) << key;
    EXPECT_EQ(store->Find(key), value) << key << ": a stored 0 is told from a missing key";
  }

  store->SetInt("Level", 2);
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetInt("never written"), 0);
  // A key is its view's characters only, not whatever follows them in memory.
  EXPECT_EQ(store->GetInt(std::string_view("LevelM2").substr(0, 5)), 2);

  // The same again from the disk, not from what the first store remembers.
  store.reset();
  auto reopened = Open();
  ASSERT_TRUE(reopened);
  // Level was overwritten with 2 after its listed 6, the one key that differs from its case.
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(reopened->Find(key), key == "Level" ? 2 : value) << key;
  }
  EXPECT_EQ(reopened->Find("never written"), std::nullopt);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(StoredSettingsTest, WritesSurviveReopenAndEachIsObservedOnce) {
  // Declared outside the block because the observer refers to it for as long as the store lives.
  std::vector<std::pair<std::string, int>> observed;
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetWriteObserver(
        [&observed](std::string_view key, int value) { observed.emplace_back(key, value); });
    store->SetInt("Level", 3);
    store->SetInt("weapon", 4);
    store->SetInt("Level", 5);
  }
  EXPECT_THAT(observed, ElementsAre(std::pair<std::string, int>{"Level", 3},
                                    std::pair<std::string, int>{"weapon", 4},
                                    std::pair<std::string, int>{"Level", 5}));
  auto reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("Level"), 5);
  EXPECT_EQ(reopened->GetInt("weapon"), 4);
  EXPECT_THAT(errors_, IsEmpty());
}

// Values read are kept in memory; what another copy writes shows once the freshness limit has
// passed.
TEST_F(StoredSettingsTest, AnotherCopysWritesShowOnceTheValuesReadAreNoLongerFresh) {
  auto store = Open();
  auto other = Open();
  ASSERT_TRUE(store && other);
  // Zero makes other ask the file at each read, while store may answer from memory for an hour.
  other->SetFreshness(std::chrono::milliseconds(0));
  store->SetFreshness(std::chrono::hours(1));
  store->SetInt("Level", 2);
  // Looked up now so that its absence is remembered before other writes it.
  EXPECT_EQ(store->Find("LevelM2"), std::nullopt);
  other->SetInt("Level", 3);
  other->SetInt("LevelM2", 4);
  EXPECT_EQ(store->GetInt("Level"), 2) << "answered from memory while fresh";
  EXPECT_EQ(store->Find("LevelM2"), std::nullopt) << "a missing key is remembered too";

  // The shorter limit applies to values already held, so both keys are read again.
  store->SetFreshness(std::chrono::milliseconds(0));
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetInt("LevelM2"), 4);
  RunSql(path_, "UPDATE settings SET value = 5 WHERE key = 'Level'");
  EXPECT_EQ(store->GetInt("Level"), 5);
  store->SetInt("Level", 6);
  EXPECT_EQ(store->GetInt("Level"), 6);
  EXPECT_EQ(other->GetInt("Level"), 6);
  EXPECT_THAT(errors_, IsEmpty());
}

// Another copy of the game, or any program, holding the store's write lock.
class WriteLockHolder {
 public:
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. A constructor
  // cannot use ASSERT, so the outcome is kept for tests to check through Locked.
  explicit WriteLockHolder(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;
  ~WriteLockHolder() {
    Release();
    sqlite3_close(db_);
  }

  bool Locked() const { return locked_; }
  void Release() {
    // Nothing was written, so rolling back just gives up the lock; clearing locked_ makes a second
    // call, as from the destructor, do nothing.
    if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    locked_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// What is on disk under `key`, read through a connection of its own; nullopt when nothing is.
std::optional<int> OnDisk(const std::filesystem::path& file, const std::string& key) {
  // Another connection sees committed rows only, so a value the store holds back does not show
  // here.
  sqlite3* db = nullptr;
  std::optional<int> value;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &read, nullptr);
  sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(read) == SQLITE_ROW) value = sqlite3_column_int(read, 0);
  // The statement must go first: sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(read);
  sqlite3_close(db);
  return value;
}

TEST_F(StoredSettingsTest, WriteWhileAnotherCopyHoldsTheStoreIsKeptAndWrittenOnceItLetsGo) {
  auto store = Open();
  ASSERT_TRUE(store);
  // Committed before the lock is taken, so the disk has an old value to show while later ones are
  // held back.
  store->SetInt("Level", 1);
  std::vector<std::pair<std::string, int>> observed;
  store->SetWriteObserver(
      [&observed](std::string_view key, int value) { observed.emplace_back(key, value); });
  // Were a write to wait for the other copy, it would wait an hour, not a frame.
  store->SetWaitLimit(std::chrono::hours(1));

  WriteLockHolder otherCopy(path_);
  ASSERT_TRUE(otherCopy.Locked());
  store->SetInt("Level", 2);
  store->SetInt("weapon", 3);
  store->SetInt("Level", 4);
  // Still locked, so this must return without waiting and keep the values.
  store->WritePending();
  EXPECT_EQ(store->GetInt("Level"), 4);
  EXPECT_EQ(store->GetInt("weapon"), 3);
  // The store answers with its newest values although the disk still has the old ones, and the
  // observer hears of a write when SetInt is called, not when it reaches the disk.
  EXPECT_EQ(OnDisk(path_, "Level"), 1);
  EXPECT_EQ(OnDisk(path_, "weapon"), std::nullopt);
  EXPECT_THAT(observed, ElementsAre(std::pair<std::string, int>{"Level", 2},
                                    std::pair<std::string, int>{"weapon", 3},
                                    std::pair<std::string, int>{"Level", 4}));

  otherCopy.Release();
  store->WritePending();
  EXPECT_EQ(OnDisk(path_, "Level"), 4);
  EXPECT_EQ(OnDisk(path_, "weapon"), 3);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(StoredSettingsTest, KeptValuesAreWrittenByTheNextWriteAndAtClosing) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    WriteLockHolder otherCopy(path_);
    ASSERT_TRUE(otherCopy.Locked());
    store->SetInt("Level", 2);
    otherCopy.Release();
    // With the lock gone, this write also carries out the one held back for Level.
    store->SetInt("Coins", 5);
    EXPECT_EQ(OnDisk(path_, "Level"), 2);
    EXPECT_EQ(OnDisk(path_, "Coins"), 5);

    WriteLockHolder lastHolder(path_);
    ASSERT_TRUE(lastHolder.Locked());
    // No write or WritePending follows, so closing the store at the end of the block has to write
    // it.
    store->SetInt("weapon", 6);
    lastHolder.Release();
  }
  EXPECT_EQ(OnDisk(path_, "weapon"), 6);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(StoredSettingsTest, ValuesStillLockedOutAtClosingAreReportedLost) {
  // Outlives the store's block so the lock is still held while the store closes. It is filled in
  // later because the file has to exist first.
  std::optional<WriteLockHolder> otherCopy;
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // Bounds how long closing waits for the lock before it gives the value up.
    store->SetWaitLimit(std::chrono::milliseconds(20));
    otherCopy.emplace(path_);
    ASSERT_TRUE(otherCopy->Locked());
    store->SetInt("Level", 2);
  }
  otherCopy.reset();
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr(path_.string()));
  EXPECT_THAT(errors_[0], HasSubstr("could not write 'Level' = 2 before closing"));
  EXPECT_THAT(errors_[0], HasSubstr("database is locked"));
  EXPECT_EQ(OnDisk(path_, "Level"), std::nullopt);
}

// A failure that is not another copy's lock (here a trigger that refuses every insert, as a full
// disk would) is reported once; the values are kept all the same.
TEST_F(StoredSettingsTest, OtherWriteFailuresAreReportedOnceAndTheValuesKept) {
  auto store = Open();
  ASSERT_TRUE(store);
  RunSql(path_,
         "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no room'); "
         "END");
  store->SetInt("Level", 2);
  store->SetInt("weapon", 3);
  store->WritePending();
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr("could not write 'Level' = 2 ("));
  EXPECT_THAT(errors_[0], HasSubstr("keeping the values and trying again"));
  EXPECT_EQ(store->GetInt("weapon"), 3);

  RunSql(path_, "DROP TRIGGER refuse");
  store->WritePending();
  EXPECT_EQ(OnDisk(path_, "Level"), 2);
  EXPECT_EQ(OnDisk(path_, "weapon"), 3);
  EXPECT_THAT(errors_, SizeIs(1));

  // Once a write got through, the next failure is news again.
  RunSql(path_,
         "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no room'); "
         "END");
  store->SetInt("Coins", 5);
  store->WritePending();
  ASSERT_THAT(errors_, SizeIs(2));
  EXPECT_THAT(errors_[1], HasSubstr("could not write 'Coins' = 5 ("));
  RunSql(path_, "DROP TRIGGER refuse");
  EXPECT_TRUE(store->Close());
  EXPECT_EQ(OnDisk(path_, "Coins"), 5);
}

// The level reads its keys every frame: a value too large is reported once, not at every read,
// and is read from memory until the key is written.
TEST_F(StoredSettingsTest, ValueOutsideIntRangeReadsZeroWithOneErrorUntilWritten) {
  Open().reset();
  RunSql(path_, "INSERT INTO settings (key, value) VALUES ('Coins', 1099511627776)");
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetFreshness(std::chrono::milliseconds(0));
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->Find("Coins"), std::nullopt);
    // Another copy's write makes the store read afresh: still no second line.
    RunSql(path_, "INSERT OR REPLACE INTO settings VALUES ('other', " + std::to_string(read) + ")");
  }
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr("'Coins' holds 1099511627776"));
  // Answered from memory while fresh, like any value read.
  store->SetFreshness(std::chrono::hours(1));
  RunSql(path_, "UPDATE settings SET value = 5 WHERE key = 'Coins'");
  EXPECT_EQ(store->GetInt("Coins"), 0);

  store->SetInt("Coins", 4);
  EXPECT_EQ(store->GetInt("Coins"), 4);
  EXPECT_EQ(OnDisk(path_, "Coins"), 4);
  EXPECT_THAT(errors_, SizeIs(1));
}

// A read that fails is reported and asked again next time, not remembered as a missing key.
TEST_F(StoredSettingsTest, AReadThatFailsIsNotRememberedAsAMissingKey) {
  Open().reset();
  RunSql(path_, "INSERT INTO settings VALUES ('Level', 3)");
  auto store = Open();
  ASSERT_TRUE(store);
  // Trusted for an hour: only a read that was not remembered goes to the disk again.
  store->SetFreshness(std::chrono::hours(1));
  store->SetWaitLimit(std::chrono::milliseconds(20));
  RunSql(path_, "ALTER TABLE settings RENAME TO hidden");
  EXPECT_EQ(store->GetInt("Level"), 0);
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr("could not read 'Level'"));

  RunSql(path_, "ALTER TABLE hidden RENAME TO settings");
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_THAT(errors_, SizeIs(1));
}

// The disk full when the game starts: the store is read whole and the game plays on; what it
// sets is kept, and written once there is room again.
TEST_F(StoredSettingsTest, AFullDiskAtTheStartPlaysOnFromTheStoreAndWritesOnceThereIsRoom) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Level", 3);
    store->SetInt("weapon", 4);
  }
  test::FullDisk disk;
  disk.SetFull(true);
  auto store = Open();
  ASSERT_TRUE(store);
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr("cannot be written to ("));
  EXPECT_THAT(errors_[0], HasSubstr("playing on with the 2 values it holds"));
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetInt("weapon"), 4);
  EXPECT_EQ(store->Find("Coins"), std::nullopt);

  // Opening the store again is tried at most once in the freshness limit, not every frame.
  store->SetFreshness(std::chrono::hours(1));
  store->SetInt("Level", 4);
  disk.SetFull(false);
  store->WritePending();
  EXPECT_EQ(store->GetInt("Level"), 4);
  ASSERT_THAT(errors_, SizeIs(2));
  EXPECT_THAT(errors_[1], HasSubstr("could not write 'Level' = 4 (disk I/O error)"));
  EXPECT_EQ(OnDisk(path_, "Level"), 3);

  store->SetFreshness(std::chrono::milliseconds(0));
  store->WritePending();
  EXPECT_EQ(OnDisk(path_, "Level"), 4);
  EXPECT_EQ(OnDisk(path_, "weapon"), 4);
  EXPECT_TRUE(store->Close());
  EXPECT_THAT(errors_, SizeIs(2));
}

TEST_F(StoredSettingsTest, ValuesAFullDiskKeepsOutAtClosingAreReportedLostAndCloseSaysSo) {
  test::FullDisk disk;
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetWaitLimit(std::chrono::milliseconds(20));
  store->SetInt("Level", 2);
  disk.SetFull(true);
  store->SetInt("Level", 3);
  store->SetInt("weapon", 3);
  EXPECT_FALSE(store->Close());
  EXPECT_FALSE(store->Close()) << "asked again, the values are still lost";
  disk.SetFull(false);
  ASSERT_THAT(errors_, SizeIs(2));
  EXPECT_THAT(errors_[0], HasSubstr("could not write 'Level' = 3 (database or disk is full)"));
  EXPECT_THAT(errors_[1], HasSubstr("could not write 'Level' = 3, 'weapon' = 3 before closing "
                                    "(database or disk is full); lost"));
  store.reset();
  EXPECT_EQ(OnDisk(path_, "Level"), 2);
  EXPECT_THAT(errors_, SizeIs(2));
}

TEST_F(StoredSettingsTest, CloseWritesWhatIsKeptAndSaysNothingIsLost) {
  auto store = Open();
  ASSERT_TRUE(store);
  {
    WriteLockHolder otherCopy(path_);
    ASSERT_TRUE(otherCopy.Locked());
    store->SetInt("Level", 2);
  }
  EXPECT_TRUE(store->Close());
  EXPECT_EQ(OnDisk(path_, "Level"), 2);
  EXPECT_THAT(errors_, IsEmpty());
}

// Deleted while the game runs (by hand, or by a cleaning tool): noticed within the freshness
// limit, and a new store holds every value of the old one, read or not, and what this run set.
TEST_F(StoredSettingsTest, AStoreDeletedWhileTheGameRunsIsMadeAgainWithEveryValue) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& store)> remove;
  };
  const Case cases[] = {
      {"the store file", [](const auto& store) { std::filesystem::remove(store); }},
      {"the store and its journal",
       [](const auto& store) {
         for (const char* suffix : {"", "-wal", "-shm"}) {
           std::filesystem::remove(store.string() + suffix);
         }
       }},
      {"its folder", [](const auto& store) { std::filesystem::remove_all(store.parent_path()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    const std::filesystem::path path = dir_.Path() / c.name / "settings.sqlite";
    auto store = OpenAt(path);
    ASSERT_TRUE(store);
    store->SetFreshness(std::chrono::milliseconds(0));
    store->SetInt("Level", 3);
    RunSql(path, "INSERT INTO settings VALUES ('Coins', 7)");  // never read by this run
    EXPECT_EQ(store->GetInt("Level"), 3);

    c.remove(path);
    store->SetInt("weapon", 4);
    store->WritePending();
    ASSERT_THAT(errors_, SizeIs(1));
    EXPECT_THAT(errors_[0], HasSubstr("'" + path.string() + "': the file went away"));
    EXPECT_THAT(errors_[0], HasSubstr("writing its 3 values to a new store"));
    EXPECT_EQ(OnDisk(path, "Level"), 3);
    EXPECT_EQ(OnDisk(path, "Coins"), 7);
    EXPECT_EQ(OnDisk(path, "weapon"), 4);

    store->SetInt("Level", 5);
    EXPECT_EQ(OnDisk(path, "Level"), 5);
    store.reset();
    auto reopened = OpenAt(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Level"), 5);
    EXPECT_EQ(reopened->GetInt("Coins"), 7);
    EXPECT_THAT(errors_, SizeIs(1));
  }
}

std::string RealStoreKey(int i) {
  // The padding makes keys 70 to 72 bytes long for i up to 299, so 300 of them take over 21,000
  // bytes, several times SQLite's usual page of 4096.
  return "progress." + std::to_string(i) + std::string(60, '.');
}

// A real store holding enough keys to span several pages, as its bytes after a clean close.
std::string RealStoreBytes(const std::filesystem::path& scratch) {
  // A folder apart from the tested store's, so building this one leaves no files next to it.
  const std::filesystem::path file = scratch / "real" / "settings.sqlite";
  {
    auto store = StoredSettings::Open(file, nullptr);
    for (int i = 0; i < 300; ++i) store->SetInt(RealStoreKey(i), i);
  }
  return test::ReadBytes(file);
}

// The store file deleted alone, its journal left behind holding only the last write's pages: the
// new store must not take that journal for its own, or it would be a store of missing pages.
TEST_F(StoredSettingsTest, AStoreFileDeletedWithoutItsJournalLeavesTheJournalToNoNewStore) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetFreshness(std::chrono::milliseconds(0));
  for (int i = 0; i < 300; ++i) store->SetInt(RealStoreKey(i), i);
  RunSql(path_, "PRAGMA wal_checkpoint(TRUNCATE)");
  store->SetInt(RealStoreKey(7), 700);

  std::filesystem::remove(path_);
  store->WritePending();
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr("writing its 300 values to a new store"));
  store.reset();
  auto reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt(RealStoreKey(7)), 700);
  EXPECT_EQ(reopened->GetInt(RealStoreKey(299)), 299);
  EXPECT_THAT(errors_, SizeIs(1));
}

// Two copies of the game, the store deleted: the one that notices first makes the new store; the
// other must leave that store's journal alone when it lets go of the old one.
TEST_F(StoredSettingsTest, ACopyLettingGoOfADeletedStoreLeavesTheNewStoresJournalAlone) {
  auto store = Open();
  ASSERT_TRUE(store);
  store->SetFreshness(std::chrono::milliseconds(0));
  store->SetInt("Level", 3);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  auto otherCopy = Open();
  ASSERT_TRUE(otherCopy);
  otherCopy->SetInt("weapon", 5);

  store->WritePending();
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_EQ(OnDisk(path_, "weapon"), 5);
  EXPECT_EQ(OnDisk(path_, "Level"), 3);
  EXPECT_EQ(otherCopy->GetInt("Level"), 3);
}

// Our store's marks and columns, but a table without STRICT, holding `rows`.
void WriteLooseTable(const std::filesystem::path& file, const std::string& rows) {
  std::filesystem::create_directories(file.parent_path());
  // Without STRICT the column keeps what cannot become an integer: 'four' stays text and 2.5 a
  // fraction, so such rows can be inserted. With the marks in place, the table and its rows are
  // what the store has to object to.
  RunSql(file,
         "PRAGMA application_id = 1196639572; PRAGMA user_version = 1;"
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
         " WITHOUT ROWID;"
         "INSERT INTO settings VALUES " +
             rows);
}

struct BrokenStoreCase {
  const char* name;
  // Puts the broken store in place at `file`; `scratch` is a folder for any makings.
  std::function<void(const std::filesystem::path& file, const std::filesystem::path& scratch)> make;
  const char* reason;  // part of the error line that says what is wrong

  // GoogleTest calls this to print the case by its name.
  friend void PrintTo(const BrokenStoreCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenStoreTest : public StoredSettingsTest,
                        public ::testing::WithParamInterface<BrokenStoreCase> {};

TEST_P(BrokenStoreTest, IsMovedAsideWithItsBytesAndReplacedByAFreshStore) {
  GetParam().make(path_, dir_.Path());
  // Read before opening, since Open moves the file away.
  const std::string originalBytes = test::ReadBytes(path_);

  auto store = Open();
  ASSERT_TRUE(store);
  ASSERT_THAT(errors_, SizeIs(1));
  const std::vector<std::filesystem::path> moved = MovedAsideFiles();
  ASSERT_THAT(moved, SizeIs(1));
  EXPECT_EQ(test::ReadBytes(moved[0]), originalBytes);
  EXPECT_THAT(errors_[0], HasSubstr("'" + path_.string() + "' cannot be used ("));
  EXPECT_THAT(errors_[0], HasSubstr(GetParam().reason));
  EXPECT_THAT(errors_[0], HasSubstr("moved it to '" + moved[0].string() + "'"));

  // The new store starts empty, even in the cases cut from a store that held this key.
  EXPECT_EQ(store->GetInt(RealStoreKey(1)), 0);
  store->SetInt("Level", 2);
  store.reset();
  // Opening the replacement again must find nothing wrong, so the error count stays at one.
  auto reopened = Open();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("Level"), 2);
  EXPECT_THAT(errors_, SizeIs(1));
}

// The final argument names each test after its case, so a case name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, BrokenStoreTest,
    ::testing::Values(BrokenStoreCase{"Garbage",
                                      [](const auto& file, const auto&) {
                                        std::string text;
                                        // Well past the 100 bytes of an SQLite header, so the file
                                        // is rejected for its content, not for being short.
                                        while (text.size() < 5000)
                                          text += "these are not the bytes of a store. ";
                                        test::WriteBytes(file, text);
                                      },
                                      "file is not a database"},
                      BrokenStoreCase{"TruncatedToHalf",
                                      [](const auto& file, const auto& scratch) {
                                        const std::string bytes = RealStoreBytes(scratch);
                                        // The header survives and still tells of pages that the
                                        // file no longer has.
                                        test::WriteBytes(file, bytes.substr(0, bytes.size() / 2));
                                      },
                                      "malformed"},
                      // Passes SQLite's own checks: the lost tail would read as zeros.
                      BrokenStoreCase{"LastBytesCut",
                                      [](const auto& file, const auto& scratch) {
                                        const std::string bytes = RealStoreBytes(scratch);
                                        test::WriteBytes(file, bytes.substr(0, bytes.size() - 3));
                                      },
                                      "it was cut short"},
                      BrokenStoreCase{"CutInsideTheHeader",
                                      [](const auto& file, const auto& scratch) {
                                        test::WriteBytes(file,
                                                         RealStoreBytes(scratch).substr(0, 60));
                                      },
                                      "malformed"},
                      BrokenStoreCase{"OtherProgramsDatabase",
                                      [](const auto& file, const auto&) {
                                        std::filesystem::create_directories(file.parent_path());
                                        RunSql(file,
                                               "CREATE TABLE scores (name TEXT, points INTEGER);"
                                               "INSERT INTO scores VALUES ('ann', 10);");
                                      },
                                      "another program's database"},
                      BrokenStoreCase{"NotStrict",
                                      [](const auto& file, const auto&) {
                                        WriteLooseTable(file, "('Level', 3)");
                                      },
                                      "its settings table is not STRICT"},
                      BrokenStoreCase{"NotStrictHoldingText",
                                      [](const auto& file, const auto&) {
                                        // The error must name the offending key and value, not
                                        // just the missing STRICT.
                                        WriteLooseTable(file, "('Level', 3), ('weapon', 'four')");
                                      },
                                      "not an integer: 'weapon' = 'four'"},
                      BrokenStoreCase{"NotStrictHoldingAFraction",
                                      [](const auto& file, const auto&) {
                                        WriteLooseTable(file, "('Level', 2.5)");
                                      },
                                      "not an integer: 'Level' = 2.5"},
                      BrokenStoreCase{"NewerSchemaVersion",
                                      [](const auto& file, const auto&) {
                                        // The temporary store is closed at the end of this
                                        // statement, before the version is changed.
                                        StoredSettings::Open(file, nullptr)->SetInt("Level", 4);
                                        RunSql(file, "PRAGMA user_version = 2");
                                      },
                                      "schema version is 2"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Another program's database caught mid-run: its table is only in the journal. The check must
// read through the journal, and must not fold it into the file before moving both aside.
TEST_F(StoredSettingsTest, ForeignDatabaseWithUnfoldedJournalMovesAsideAsItWas) {
  const std::filesystem::path other = dir_.Path() / "other.sqlite";
  sqlite3* otherProgram = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &otherProgram), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(otherProgram,
                         "PRAGMA journal_mode = WAL; CREATE TABLE scores (points INTEGER);"
                         "INSERT INTO scores VALUES (10);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copied while the other connection is open: closing the last one would fold the journal into
  // the file and delete it.
  const std::string storeBytes = test::ReadBytes(other);
  const std::string journalBytes = test::ReadBytes(other.string() + "-wal");
  sqlite3_close(otherProgram);
  test::WriteBytes(path_, storeBytes);
  test::WriteBytes(path_.string() + "-wal", journalBytes);

  auto store = Open();
  ASSERT_TRUE(store);
  ASSERT_THAT(errors_, SizeIs(1));
  EXPECT_THAT(errors_[0], HasSubstr("another program's database"));
  const std::vector<std::filesystem::path> moved = MovedAsideFiles();
  ASSERT_THAT(moved, SizeIs(1));
  EXPECT_EQ(test::ReadBytes(moved[0]), storeBytes);
  // Unchanged journal bytes show that the check read through it without folding it in.
  EXPECT_EQ(test::ReadBytes(moved[0].string() + "-wal"), journalBytes);
}

TEST_F(StoredSettingsTest, PathsThatCannotHoldAStoreAreReportedAndLeftAlone) {
  struct Case {
    const char* name;
    std::filesystem::path path;
    // Run inside the loop, so each obstacle appears just before its own opening.
    std::function<void()> make;
    const char* reason;
  };
  const std::filesystem::path blocker = dir_.Path() / "not-a-folder";
  const std::filesystem::path folderInTheWay = dir_.Path() / "folder" / "settings.sqlite";
  // The first path is itself a folder; the second needs a folder where a file stands. In both
  // cases Open must return null with one error and leave the obstacle where it is.
  const Case cases[] = {
      {"folder where the store should be", folderInTheWay,
       [&] { std::filesystem::create_directories(folderInTheWay); }, "could not open"},
      {"file where a folder should be", blocker / "settings.sqlite",
       [&] { test::WriteBytes(blocker, "keep me"); }, "could not create the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    c.make();
    EXPECT_FALSE(OpenAt(c.path));
    ASSERT_THAT(errors_, SizeIs(1));
    EXPECT_THAT(errors_[0], HasSubstr(c.reason));
    EXPECT_THAT(errors_[0], HasSubstr(c.path.string()));
  }
  EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
  EXPECT_EQ(test::ReadBytes(blocker), "keep me");
  // Refusals must leave neither a moved-aside name nor a lock file anywhere in the scratch folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path())) {
    EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
    EXPECT_FALSE(entry.path().string().ends_with(".lock")) << entry.path();
  }
}

// The lock that copies take turns with while opening lives only as long as an opening does.
TEST_F(StoredSettingsTest, OpeningLeavesNoLockFileBehind) {
  const std::filesystem::path lockFile = path_.string() + ".lock";
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_FALSE(std::filesystem::exists(lockFile));
  // Opened while the first store is still in use, so an open store must not keep the lock file
  // either.
  auto second = Open();
  ASSERT_TRUE(second);
  EXPECT_FALSE(std::filesystem::exists(lockFile));
}

}  // namespace
