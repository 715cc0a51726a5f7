#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/StoredSettings.h"

namespace game {

// A game action the player may put on another key.
struct KeyAction {
  const char* action;      // the joystick kit's button name, or a direction to move or look
  const char* label;       // as the options screen shows it
  const char* defaultKey;  // an engine key name
};

// The player's own choices, kept in the stored settings under keys no progress key uses:
//   "options.musicVolume", "options.soundVolume"  0 .. kMaxVolume
//   "options.fullscreen"                          0 or 1
//   "options.key.<action>"                        the index of the key in input::Input::KnownKeys
// A store with none of them holds the defaults; any one missing or out of range next to the
// others falls back to its default, told in one log line for all of them.
struct PlayerOptions {
  static constexpr int kMaxVolume = 10;
  static constexpr int kDefaultVolume = 8;
  // Keys the game reads for itself, never an action's: the back key opens and closes the menus,
  // and a level screen takes N and O for its Next and OK buttons.
  static constexpr const char* kBackKey = "Escape";
  static constexpr const char* kNextLevelKey = "N";
  static constexpr const char* kOkKey = "O";

  int musicVolume = kDefaultVolume;
  int soundVolume = kDefaultVolume;
  bool fullscreen = false;
  std::vector<std::string> keys = DefaultKeys();  // one per entry of Actions(), in its order

  static std::span<const KeyAction> Actions();
  static std::vector<std::string> DefaultKeys();
  static std::string StoredKey(const KeyAction& action);
  // What the game keeps `key` for ("the back key", ...); nullptr for a key an action may take.
  static const char* ReservedFor(std::string_view key);

  // Reads the options from `store`; `log` hears of the values that fell back.
  static PlayerOptions Load(const settings::StoredSettings& store,
                            const std::function<void(std::string_view line)>& log);
  // Writes every option that the store holds otherwise or not at all: after the first save the
  // store holds all of them, never some alone.
  void Save(settings::StoredSettings& store) const;

  float MusicGain() const { return static_cast<float>(musicVolume) / kMaxVolume; }
  float SoundGain() const { return static_cast<float>(soundVolume) / kMaxVolume; }
  // The key of `action`; "" for an action that is not in the list.
  std::string KeyOf(std::string_view action) const;
  // Puts `action` on `key`; the action that had the key takes the one `action` had, so no key
  // does two things. False, changing nothing, for an unknown action, an unknown key or a key the
  // game keeps for itself.
  bool Bind(std::string_view action, std::string_view key);

  bool operator==(const PlayerOptions&) const = default;
};

}  // namespace game
