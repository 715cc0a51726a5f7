/*
 * Translates between SDL scancodes and key names in both directions, with KeyName as the single
 * source. Runs of consecutive scancodes are computed and the rest looked up in a table;
 * KeyScancode searches by calling KeyName on one code after another, so a name added there works
 * both ways.
 */
#include "desktop/KeyNames.h"

namespace app {

namespace {

struct NamedKey {
  SDL_Scancode key;
  const char* name;
};

constexpr NamedKey kNamed[] = {
    {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_RETURN, "Return"},
    {SDL_SCANCODE_KP_ENTER, "Return"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_LSHIFT, "LeftShift"},
    {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftControl"},
    {SDL_SCANCODE_RCTRL, "RightControl"},
    {SDL_SCANCODE_LALT, "LeftAlt"},
    {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_AC_BACK, "Escape"},  // a phone's or remote's back key
};

}  // namespace

std::string KeyName(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
    return std::string(1, static_cast<char>('A' + (key - SDL_SCANCODE_A)));
  }
  // SDL orders the digit row 1 to 9, then 0.
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) {
    return std::string(1, static_cast<char>('1' + (key - SDL_SCANCODE_1)));
  }
  if (key == SDL_SCANCODE_0) return "0";
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) {
    std::string name = "F";
    // F10 lies 9 past F1, giving 1 + 9 = 10.
    name += std::to_string(1 + (key - SDL_SCANCODE_F1));
    return name;
  }
  for (const NamedKey& named : kNamed) {
    if (named.key == key) return named.name;
  }
  return "";
}

SDL_Scancode KeyScancode(std::string_view name) {
  // Where two keys share a name, the lower scancode wins, whatever the table's order: "Return"
  // leads to the main key (40), not the keypad's (88).
  for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
    const auto key = static_cast<SDL_Scancode>(code);
    if (KeyName(key) == name) return key;
  }
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace app
