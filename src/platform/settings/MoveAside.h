#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace settings {

struct MovedAside {
  std::filesystem::path movedTo;  // where the store went; empty when it stayed where it was
  std::string error;              // what could not be moved and why; empty on success
};

// Renames `file` to "<file>.broken-YYYYMMDD-HHMMSS" (local time of `when`) in the same folder,
// with "-2", "-3", ... added when that name is taken, and its SQLite "-wal" and "-shm" companions
// to the same new name plus their suffix, so the moved store still opens with its journal.
// Never overwrites and never deletes: a broken store keeps its bytes for whoever wants to look.
MovedAside MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when);

}  // namespace settings
