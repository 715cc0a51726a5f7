#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/settings/StoredSettings.h"

namespace {

// A store in a folder of its own, removed when the benchmark is done with it.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    store_ = settings::StoredSettings::Open(Path(), nullptr);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  ~ScratchStore() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  settings::StoredSettings* operator->() const { return store_.get(); }
  std::filesystem::path Path() const { return folder_ / "settings.sqlite"; }
  explicit operator bool() const { return store_ != nullptr; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<settings::StoredSettings> store_;
};

// The game reads progress keys every frame in places (the win rules), so reads must stay cheap.
void BM_GetIntStoredKey(benchmark::State& state) {
  ScratchStore store;
  if (!store) return state.SkipWithError("no store");
  store->SetInt("levelConditions", 3);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("levelConditions"));
}
BENCHMARK(BM_GetIntStoredKey);

void BM_GetIntMissingKey(benchmark::State& state) {
  ScratchStore store;
  if (!store) return state.SkipWithError("no store");
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coins"));
}
BENCHMARK(BM_GetIntMissingKey);

// Each write is synced to disk before it returns, so this measures the disk as much as the code.
void BM_SetInt(benchmark::State& state) {
  ScratchStore store;
  if (!store) return state.SkipWithError("no store");
  int value = 0;
  for (auto _ : state) store->SetInt("Level", ++value);
}
BENCHMARK(BM_SetInt);

// Another program holding the write lock: a write is kept for later at once, never waited on.
void BM_SetIntWhileLocked(benchmark::State& state) {
  ScratchStore store;
  if (!store) return state.SkipWithError("no store");
  sqlite3* otherProgram = nullptr;
  sqlite3_open(store.Path().c_str(), &otherProgram);
  if (sqlite3_exec(otherProgram, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(otherProgram);
    return state.SkipWithError("could not take the lock");
  }
  int value = 0;
  for (auto _ : state) store->SetInt("Level", ++value);
  sqlite3_exec(otherProgram, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(otherProgram);
}
BENCHMARK(BM_SetIntWhileLocked);

}  // namespace
