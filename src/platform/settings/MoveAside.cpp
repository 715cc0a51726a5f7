#include "platform/settings/MoveAside.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>

namespace settings {
namespace {

constexpr std::array<std::string_view, 2> kCompanionSuffixes = {"-wal", "-shm"};
constexpr int kMaxCounter = 1000;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

std::string DateStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // With a four-digit year the stamp takes 8 + 1 + 6 = 15 characters and a terminator, well within
  // 32.
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return text.data();
}

// Anything at the name, even a dangling link or something we may not look at, makes it taken.
bool IsTaken(const std::filesystem::path& name) {
  std::error_code error;
  return std::filesystem::symlink_status(name, error).type() !=
         std::filesystem::file_type::not_found;
}

bool IsFreeWithCompanions(const std::filesystem::path& name) {
  if (IsTaken(name)) return false;
  // A leftover companion at the new name would block that companion's rename after the store had
  // already moved, so it rules the name out beforehand.
  for (std::string_view suffix : kCompanionSuffixes) {
    if (IsTaken(WithSuffix(name, suffix))) return false;
  }
  return true;
}

// 0 on success, else errno. RENAME_NOREPLACE makes "never overwrite" hold even against a second
// copy of the game moving the same store at the same moment. The web has no renameat2, and needs
// none: a page's file system belongs to that page's one program, so nothing can take the name
// between the look and the move.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
  if (IsTaken(to)) return EEXIST;
  if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
#else
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
#endif
  return errno;
}

MovedAside MoveCompanions(const std::filesystem::path& file, const std::filesystem::path& target) {
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    // A missing companion is no error.
    if (!IsTaken(companion)) continue;
    if (const int error = RenameWithoutReplacing(companion, WithSuffix(target, suffix))) {
      return {target, "moved it to '" + target.string() + "' but not its " + std::string(suffix) +
                          " file (" + std::generic_category().message(error) + ")"};
    }
  }
  return {target, {}};
}

}  // namespace

MovedAside MoveAside(const std::filesystem::path& file,
                     std::chrono::system_clock::time_point when) {
  const std::string base = file.string() + ".broken-" + DateStamp(when);
  for (int counter = 1; counter <= kMaxCounter; ++counter) {
    // Counter 1 gives the bare base, 2 gives base-2, and the last try is base-1000.
    const std::filesystem::path target = counter == 1 ? base : base + "-" + std::to_string(counter);
    if (!IsFreeWithCompanions(target)) continue;
    const int error = RenameWithoutReplacing(file, target);
    if (error == EEXIST) continue;  // taken between the look and the rename
    if (error != 0) return {{}, std::generic_category().message(error)};
    return MoveCompanions(file, target);
  }
  return {{}, "every name from '" + base + "' to '-" + std::to_string(kMaxCounter) + "' is taken"};
}

}  // namespace settings
