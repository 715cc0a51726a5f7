/*
 * Edits the session's PlayerOptions from button presses and keeps the labels in step. Volume,
 * fullscreen and key changes all end in Changed, which saves and then redraws. Rebinding spans
 * frames: BtnRebind stores the action in waitingFor_, and OnFrame polls for a key until one
 * arrives. While waitingFor_ is set, that action's label shows the prompt instead of its key.
 */
#include "menus/OptionsScreen.h"

#include <algorithm>

#include "core/PlayerOptions.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Text.h"

namespace game {

ENGINE_REGISTER(OptionsScreen);

namespace {

void Show(const engine::ObjectRef& label, const std::string& text) {
  if (auto* shown = label ? label->Get<ui::Text>() : nullptr) shown->text = text;
}

// Multiplies before the integer division, which drops the fraction: 3 of a maximum of 8 would give
// 300 / 8, so 37%. Dividing first would give 0 for every volume below the maximum.
std::string Percent(int volume) {
  return std::to_string(volume * 100 / PlayerOptions::kMaxVolume) + "%";
}

}  // namespace

PlayerOptions* OptionsScreen::Options() const {
  return GetWorld().Service<PlayerOptions>();
}

void OptionsScreen::OnEnabled() {
  waitingFor_.clear();
  ShowValues();
}

void OptionsScreen::OnFrame() {
  if (waitingFor_.empty()) return;
  const std::string key = KeyPressed();
  if (key.empty()) return;
  PlayerOptions* options = Options();
  // A key the game keeps for itself (the back key among them) leaves the old one.
  if (options) options->Bind(waitingFor_, key);
  // Cleared before Changed, because ShowValues compares against it and would otherwise leave the
  // prompt on the label. A refused key ends the wait as well.
  waitingFor_.clear();
  if (options) Changed(*options);
}

std::string OptionsScreen::KeyPressed() const {
  const input::Input* input = GetWorld().Service<input::Input>();
  if (!input) return "";
  const std::vector<std::string>& keys = input::Input::KnownKeys();
  // If several keys go down in the same frame, the first in KnownKeys order wins.
  const auto pressed = std::find_if(
      keys.begin(), keys.end(), [input](const std::string& k) { return input->KeyWentDown(k); });
  return pressed == keys.end() ? "" : *pressed;
}

void OptionsScreen::BtnMusicDown() {
  StepVolume(&PlayerOptions::musicVolume, -1);
}

void OptionsScreen::BtnMusicUp() {
  StepVolume(&PlayerOptions::musicVolume, 1);
}

void OptionsScreen::BtnSoundDown() {
  StepVolume(&PlayerOptions::soundVolume, -1);
}

void OptionsScreen::BtnSoundUp() {
  StepVolume(&PlayerOptions::soundVolume, 1);
}

// The member pointer lets one body serve both volumes. At 0 a step of -1 gives -1, which the clamp
// brings back to 0.
void OptionsScreen::StepVolume(int PlayerOptions::*volume, int step) {
  click->Play();
  PlayerOptions* options = Options();
  if (!options) return;
  options->*volume = std::clamp(options->*volume + step, 0, PlayerOptions::kMaxVolume);
  Changed(*options);
}

void OptionsScreen::BtnFullscreen() {
  click->Play();
  PlayerOptions* options = Options();
  if (!options) return;
  options->fullscreen = !options->fullscreen;
  Changed(*options);
}

void OptionsScreen::BtnRebind(const std::string& action) {
  click->Play();
  const auto actions = PlayerOptions::Actions();
  const auto known = std::find_if(actions.begin(), actions.end(),
                                  [&](const KeyAction& a) { return a.action == action; });
  // An unknown action leaves a wait already under way untouched. A known one replaces it, and the
  // redraw gives the earlier action's label its key back.
  if (known == actions.end()) {
    GetWorld().LogError("OptionsScreen: '" + action + "' is not an action a key can be set for");
    return;
  }
  waitingFor_ = action;
  ShowValues();
}

void OptionsScreen::Changed(PlayerOptions& options) {
  // Without a store the change still holds in the session's options and is shown.
  if (auto* store = GetWorld().Service<settings::StoredSettings>()) options.Save(*store);
  ShowValues();
}

void OptionsScreen::ShowValues() {
  const PlayerOptions* options = Options();
  if (!options) return;
  Show(musicValue, Percent(options->musicVolume));
  Show(soundValue, Percent(options->soundVolume));
  Show(fullscreenValue, options->fullscreen ? "On" : "Off");
  const auto actions = PlayerOptions::Actions();
  // Labels, actions and keys share one index; the second bound allows for a scene with fewer
  // labels than actions.
  for (size_t i = 0; i < actions.size() && i < keyValues.size(); ++i) {
    Show(keyValues[i], actions[i].action == waitingFor_ ? kWaitingText : options->keys[i]);
  }
}

}  // namespace game
