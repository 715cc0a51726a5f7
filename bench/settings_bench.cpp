#include <benchmark/benchmark.h>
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
    store_ = settings::StoredSettings::Open(folder_ / "settings.sqlite", nullptr);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  ~ScratchStore() {
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  settings::StoredSettings* operator->() const { return store_.get(); }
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

}  // namespace
