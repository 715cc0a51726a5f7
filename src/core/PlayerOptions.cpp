/*
 * Holds the table of actions that can take another key, and turns the player's choices into stored
 * integers and back. Load reads every option through Reader, which checks the range, hands back
 * the default where needed and gathers the names for one log line. Save writes a key as its index
 * in the input layer's list of known keys, and Bind swaps keys so that two actions don't end up
 * sharing one. Position ties these together: entry i of `keys` belongs to entry i of the action
 * table.
 */
#include "core/PlayerOptions.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <utility>

#include "platform/input/Input.h"

namespace game {

namespace {

// The action name is also part of the stored key ("options.key.Jump"), so renaming one orphans the
// saved binding, which then reads as missing. Each default has to be a known key and not a
// reserved one, and no two may be equal.
constexpr std::array<KeyAction, 14> kActions{{
    {"MoveForward", "Forward", "W"},
    {"MoveBack", "Back", "S"},
    {"MoveLeft", "Left", "A"},
    {"MoveRight", "Right", "D"},
    {"Fire1", "Fire", "J"},
    {"Fire2", "Missile", "K"},
    {"Jump", "Jump", "Space"},
    {"Fly", "Fly", "F"},
    {"Boost", "Boost", "LeftShift"},
    {"Switch", "Switch", "Q"},
    {"LookLeft", "Look left", "Left"},
    {"LookRight", "Look right", "Right"},
    {"LookUp", "Look up", "Up"},
    {"LookDown", "Look down", "Down"},
}};

constexpr const char* kMusicKey = "options.musicVolume";
constexpr const char* kSoundKey = "options.soundVolume";
constexpr const char* kFullscreenKey = "options.fullscreen";

// This index is what gets saved, so a changed order of KnownKeys would give saved bindings other
// keys.
std::optional<size_t> KeyIndex(std::string_view key) {
  const std::vector<std::string>& known = input::Input::KnownKeys();
  const auto it = std::find(known.begin(), known.end(), key);
  if (it == known.end()) return std::nullopt;
  return static_cast<size_t>(std::distance(known.begin(), it));
}

std::optional<size_t> ActionIndex(std::string_view action) {
  for (size_t i = 0; i < kActions.size(); ++i) {
    if (kActions[i].action == action) return i;
  }
  return std::nullopt;
}

// Reads the options one by one, keeping count of the stored ones and naming those that fell back.
class Reader {
 public:
  explicit Reader(const settings::StoredSettings& store) : store_(store) {}

  int Number(const std::string& key, int lowest, int highest, int fallback) {
    const std::optional<int> stored = store_.Find(key);
    // Counted before the range check: a store whose only option is out of range is still not a
    // first start.
    if (stored) ++found_;
    if (stored && *stored >= lowest && *stored <= highest) return *stored;
    // Gives "options.soundVolume (42)" for a value out of range and "options.soundVolume
    // (missing)" for one not stored.
    fellBack_.push_back(key + (stored ? " (" + std::to_string(*stored) + ")" : " (missing)"));
    return fallback;
  }
  bool AllMissing() const { return found_ == 0; }
  const std::vector<std::string>& FellBack() const { return fellBack_; }
  void Add(std::string what) { fellBack_.push_back(std::move(what)); }

 private:
  const settings::StoredSettings& store_;
  int found_ = 0;
  std::vector<std::string> fellBack_;
};

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

std::span<const KeyAction> PlayerOptions::Actions() {
  return kActions;
}

std::vector<std::string> PlayerOptions::DefaultKeys() {
  std::vector<std::string> keys;
  for (const KeyAction& action : kActions) keys.emplace_back(action.defaultKey);
  return keys;
}

std::string PlayerOptions::StoredKey(const KeyAction& action) {
  return std::string("options.key.") + action.action;
}

const char* PlayerOptions::ReservedFor(std::string_view key) {
  static constexpr std::array<std::pair<const char*, const char*>, 3> kReserved{{
      {kBackKey, "the back key"},
      {kNextLevelKey, "the next-level key"},
      {kOkKey, "the OK key"},
  }};
  for (const auto& [reserved, use] : kReserved) {
    if (key == reserved) return use;
  }
  return nullptr;
}

PlayerOptions PlayerOptions::Load(const settings::StoredSettings& store,
                                  const std::function<void(std::string_view line)>& log) {
  PlayerOptions options;
  Reader read(store);
  options.musicVolume = read.Number(kMusicKey, 0, kMaxVolume, kDefaultVolume);
  options.soundVolume = read.Number(kSoundKey, 0, kMaxVolume, kDefaultVolume);
  options.fullscreen = read.Number(kFullscreenKey, 0, 1, 0) == 1;
  const std::vector<std::string>& known = input::Input::KnownKeys();
  std::set<std::string> taken;
  for (size_t i = 0; i < kActions.size(); ++i) {
    const int fallback = static_cast<int>(*KeyIndex(kActions[i].defaultKey));
    int index =
        read.Number(StoredKey(kActions[i]), 0, static_cast<int>(known.size()) - 1, fallback);
    // The index is within the list here, as Number returns a checked value or the fallback. A
    // reserved key passes that check, so it is turned down separately.
    if (const char* use = ReservedFor(known[static_cast<size_t>(index)])) {
      read.Add(StoredKey(kActions[i]) + " (" + use + ")");
      index = fallback;
    }
    options.keys[i] = known[static_cast<size_t>(index)];
    taken.insert(options.keys[i]);
  }
  // A set drops duplicates, so a smaller size means a shared key. With Jump stored as W and
  // MoveForward missing, MoveForward falls back to W and 13 keys remain for 14 actions; all the
  // bindings then return to their defaults.
  if (taken.size() != kActions.size()) {
    read.Add("the keys (one key for two actions)");
    options.keys = DefaultKeys();
  }
  // A store that never held options is a first start, not a fault.
  if (read.AllMissing()) return PlayerOptions{};
  if (!read.FellBack().empty()) {
    log("options: using the default for " + Joined(read.FellBack()));
  }
  return options;
}

void PlayerOptions::Save(settings::StoredSettings& store) const {
  // Only what changed: one choice is one written value, after the first save.
  auto write = [&store](const std::string& key, int value) {
    // An empty optional differs from any int, so a missing option is written too.
    if (store.Find(key) != value) store.SetInt(key, value);
  };
  write(kMusicKey, musicVolume);
  write(kSoundKey, soundVolume);
  write(kFullscreenKey, fullscreen ? 1 : 0);
  for (size_t i = 0; i < kActions.size(); ++i) {
    write(StoredKey(kActions[i]), static_cast<int>(*KeyIndex(keys[i])));
  }
}

std::string PlayerOptions::KeyOf(std::string_view action) const {
  const auto index = ActionIndex(action);
  return index ? keys[*index] : std::string();
}

bool PlayerOptions::Bind(std::string_view action, std::string_view key) {
  const auto index = ActionIndex(action);
  if (!index || !KeyIndex(key) || ReservedFor(key)) return false;
  const auto holder = std::find(keys.begin(), keys.end(), key);
  // The old key has to be handed over before the next line overwrites it. From the defaults,
  // binding Jump to F gives Fly Space, then Jump F. If the action already has the key, both
  // assignments change nothing.
  if (holder != keys.end()) *holder = keys[*index];
  keys[*index] = std::string(key);
  return true;
}

}  // namespace game
