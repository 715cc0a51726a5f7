#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace settings {

struct StoreConnection;

// The engine's stored integer settings: one SQLite file per user, which every copy of the game
// running on the machine may share. A write is on disk when SetInt returns, unless another copy
// holds the store just then: the value is then kept, read back from memory, and written at the
// next chance (the next write, WritePending once a frame, closing), never waiting for the other
// copy inside a frame. A copy killed at any moment loses no write that reached the disk, and
// leaves a store the next run can read. A value once read is answered from memory (the level
// reads its keys every frame); what another copy writes is seen within the freshness limit.
// A store that can be read but not written (a full disk) is played on from what it holds, and a
// store deleted while the game runs is noticed within the freshness limit and made again, with
// every value of the old one: in both cases the values are kept and written once they can be.
// Main thread only.
class StoredSettings {
 public:
  using ErrorSink = std::function<void(std::string_view line)>;
  using WriteObserver = std::function<void(std::string_view key, int value)>;

  static constexpr std::chrono::milliseconds kDefaultWaitLimit{2000};
  static constexpr std::chrono::milliseconds kDefaultFreshness{100};

  // Opens the store at `path`, creating its folders and the store itself on first run. A file
  // that cannot be used as a store (not a database, damaged, another program's) is moved aside
  // under a dated name next to it, reported in one line to `onError`, and a fresh store takes its
  // place. A store that can be read but not opened for writing (a full disk, a read-only file) is
  // read whole, with an error line, and opened again for writing later. Returns nullptr, after
  // an error line, when there is no store to work with; a store that is merely locked or
  // unreadable for lack of permission is then left as it is.
  static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& path, ErrorSink onError);

  // $XDG_DATA_HOME/game/settings.sqlite, or $HOME/.local/share/game/settings.sqlite when
  // XDG_DATA_HOME is unset, empty or relative.
  static std::filesystem::path DefaultPath();

  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;
  // Closes, if Close was not called.
  ~StoredSettings();

  // Writes the values still kept, waiting up to the wait limit for the store, and closes it.
  // Returns false, after an error line naming them, when values set in this run are lost.
  // Reads still answer from memory afterwards; nothing more is written.
  bool Close();

  // The value stored under `key`; 0 when it was never written, or (with an error line) when it
  // cannot be read.
  int GetInt(std::string_view key) const { return Find(key).value_or(0); }
  // The value stored under `key`; nullopt when it was never written, or (with an error line) when
  // it cannot be read. A value too large for an int is reported once a run and reads as never
  // written until the key is set again.
  std::optional<int> Find(std::string_view key) const;

  // Stores `value` under `key`: on disk when the call returns, or kept until it can be written
  // (another copy holds the store, the disk is full: the first failure that is not another
  // copy's lock is reported in an error line). Reads see the value at once; the write observer
  // hears of every value set.
  void SetInt(std::string_view key, int value);

  // Tries once, without waiting, to write the values kept back by an earlier failure, and looks
  // (within the freshness limit) whether the store's file is still there. The front end calls it
  // once a frame.
  void WritePending();

  void SetWriteObserver(WriteObserver observer) { onWrite_ = std::move(observer); }
  void SetErrorSink(ErrorSink onError) { onError_ = std::move(onError); }

  // How long a read waits for another copy of the game to let go of the store before it gives
  // up, and how long closing waits to write the values still kept. Default kDefaultWaitLimit.
  void SetWaitLimit(std::chrono::milliseconds limit) { waitLimit_ = limit; }
  // How long values read stay trusted before the store asks whether another copy has written
  // since, and how often it looks for its file and tries to open a store it could not write; 0
  // asks every time. Default kDefaultFreshness.
  void SetFreshness(std::chrono::milliseconds limit) { freshness_ = limit; }

 private:
  using Values = std::map<std::string, int, std::less<>>;
  using FileIdentity = std::pair<uint64_t, uint64_t>;  // device and inode

  StoredSettings(std::filesystem::path path, ErrorSink onError,
                 std::unique_ptr<StoreConnection> connection);

  using Stored = std::optional<int>;  // a value, or none written under the key
  struct Reading {
    bool readable = false;  // false, after an error line, when the key could not be read
    Stored value;
  };

  // Drops the values read, once the freshness limit is past, if another copy has written since.
  void ForgetIfChangedElsewhere() const;
  Reading ReadFromDisk(std::string_view key) const;
  // Takes `connection` as the store's, noting which files it has open.
  void Use(std::unique_ptr<StoreConnection> connection);
  // Opens the store again after it could not be written or its file went; true once it is open.
  bool Reconnect();
  // Once the freshness limit is past: when the store's file is gone, or another file has taken
  // its place, keeps every value the old one held and lets it go, to write them anew.
  void NoticeStoreFileGone();
  // Takes the values of a store read whole: those that fit are known, the others reported.
  void Adopt(const std::map<std::string, int64_t>& rows);
  // Writes every kept value in one transaction without waiting, opening the store first when
  // it is not; SQLITE_OK once none is left.
  int WriteKept();
  void Report(std::string_view what) const;
  // Why a write of the kept values failed with `resultCode`.
  std::string WhyNotWritten(int resultCode) const;
  // One error line the first time in a run (or since it was last set) `key` is found holding
  // `value`, which does not fit an int.
  void ReportUnfitOnce(std::string_view key, int64_t value) const;

  std::filesystem::path path_;
  ErrorSink onError_;
  WriteObserver onWrite_;
  std::chrono::milliseconds waitLimit_ = kDefaultWaitLimit;
  std::chrono::milliseconds freshness_ = kDefaultFreshness;
  std::unique_ptr<StoreConnection> connection_;  // none while the store cannot be written
  Values pending_;                               // set, not yet on disk
  mutable std::map<std::string, Stored, std::less<>> known_;  // read or written, by key
  mutable std::set<std::string, std::less<>> reportedUnfit_;  // keys found too large
  mutable std::optional<std::chrono::steady_clock::time_point> lastCheck_;
  std::optional<std::chrono::steady_clock::time_point> lastFileCheck_;
  std::optional<std::chrono::steady_clock::time_point> lastReconnect_;
  std::string openFailure_;  // why the store could not be opened again, while it cannot
  std::optional<FileIdentity> storeFile_;  // the file the connection has open
  bool closed_ = false;
  mutable int64_t dataVersion_ = -1;  // SQLite's count of other connections' writes, as last seen
  bool failureReported_ = false;      // since the last write that reached the disk
};

}  // namespace settings
