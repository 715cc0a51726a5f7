#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace settings {

struct StoreConnection;

// The engine's stored integer settings: one SQLite file per user, which every copy of the game
// running on the machine may share. A write is on disk when SetInt returns: a copy killed at any
// moment loses no write that had returned, and leaves a store the next run can read.
// Main thread only.
class StoredSettings {
 public:
  using ErrorSink = std::function<void(std::string_view line)>;
  using WriteObserver = std::function<void(std::string_view key, int value)>;

  static constexpr std::chrono::milliseconds kDefaultWaitLimit{2000};

  // Opens the store at `path`, creating its folders and the store itself on first run. A file
  // that cannot be used as a store (not a database, damaged, another program's) is moved aside
  // under a dated name next to it, reported in one line to `onError`, and a fresh store takes its
  // place. Returns nullptr, after an error line, when there is no store to work with; a store that
  // is merely locked or unreadable for lack of permission is then left as it is.
  static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& path, ErrorSink onError);

  // $XDG_DATA_HOME/game/settings.sqlite, or $HOME/.local/share/game/settings.sqlite when
  // XDG_DATA_HOME is unset, empty or relative.
  static std::filesystem::path DefaultPath();

  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;
  ~StoredSettings();

  // The value stored under `key`; 0 when it was never written, or (with an error line) when it
  // cannot be read.
  int GetInt(std::string_view key) const;

  // Stores `value` under `key`, on disk when the call returns. A write that fails (another copy
  // held the store past the wait limit, the disk is full) keeps the old value and reports an
  // error line; the write observer hears only of writes that succeeded.
  void SetInt(std::string_view key, int value);

  void SetWriteObserver(WriteObserver observer) { onWrite_ = std::move(observer); }

  // How long a read or write waits for another copy of the game to let go of the store before it
  // gives up. Default kDefaultWaitLimit.
  void SetWaitLimit(std::chrono::milliseconds limit);

 private:
  StoredSettings(std::filesystem::path path, ErrorSink onError,
                 std::unique_ptr<StoreConnection> connection);

  void Report(std::string_view what) const;

  std::filesystem::path path_;
  ErrorSink onError_;
  WriteObserver onWrite_;
  std::chrono::milliseconds waitLimit_ = kDefaultWaitLimit;
  std::unique_ptr<StoreConnection> connection_;
};

}  // namespace settings
