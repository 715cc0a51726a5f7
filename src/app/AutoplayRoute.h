#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace engine {
class World;
}
namespace settings {
class StoredSettings;
}

namespace app {

// The bot's way through the screens: which button it taps on the screen showing, and the
// campaign it plays, land levels, then air, then water, each from the mode's current level on to
// level 6. It accepts the privacy policy and agrees to the ads, looks in at the guns once when
// none are open yet (their first visit opens two, which the land wins then add to), and on a
// level's popups goes on (Next), plays again after a fail (Replay), and after a mode's last level
// goes back to the menu for the next mode.
class AutoplayRoute {
 public:
  // The button to tap now, by the name a tap finds it by, or "" when nothing on the screen is to
  // be pressed (play, a load under way, the campaign over).
  std::string Next(const engine::World& world, const settings::StoredSettings& store);
  // The tap on `name` went through: not tapped again until the scene changes.
  void Tapped(const std::string& name);
  // The mode now played, 1 to 3, or 0 once the campaign is won.
  int Mode() const { return mode_; }

 private:
  std::string MainMenu(const engine::World& world, const settings::StoredSettings& store) const;
  std::string ModeSelection() const;
  std::string LevelSelection(const settings::StoredSettings& store) const;
  std::string Level(const engine::World& world) const;
  // `name` when it has not been tapped on this screen yet, else "".
  std::string Once(const std::string& name) const;

  int mode_ = 1;
  bool lastLevelWon_ = false;  // on this screen
  uint64_t scene_ = 0;         // the world's scene load the taps below belong to
  std::set<std::string> tapped_;
};

}  // namespace app
