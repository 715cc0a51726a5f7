/*
 * Reads and writes the fields of the shared GameManager instance by name, with their values as
 * text. Both functions look the name up in one table that pairs it with a pointer to member, and
 * std::visit then runs the code for bool, int or float according to that pointer's type. A write
 * checks the whole text before it touches the field, so a refused one leaves the state as it was.
 */
#include "core/SessionStateFields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <variant>

#include "core/GameManager.h"

namespace game {

namespace {

using Member = std::variant<bool GameManager::*, int GameManager::*, float GameManager::*>;

struct Field {
  std::string_view name;
  Member member;
};

// A row here is all a bool, int or float field needs to be both readable and writable, since its
// type comes from the member pointer.
constexpr std::array kFields{
    Field{"gameover", &GameManager::gameover},
    Field{"timeover", &GameManager::timeover},
    Field{"win", &GameManager::win},
    Field{"b_ExitDialogEnable", &GameManager::b_ExitDialogEnable},
    Field{"Fade", &GameManager::Fade},
    Field{"timeCounter", &GameManager::timeCounter},
    Field{"tag", &GameManager::tag},
    Field{"onetime", &GameManager::onetime},
    Field{"MobileController", &GameManager::MobileController},
    Field{"zoomState", &GameManager::zoomState},
    Field{"AIM_SMOOTH", &GameManager::AIM_SMOOTH},
    Field{"CountForRateUs", &GameManager::CountForRateUs},
    Field{"Mode", &GameManager::Mode},
    Field{"TotalEnemies", &GameManager::TotalEnemies},
    Field{"EnemyCounter", &GameManager::EnemyCounter},
    Field{"isBossLevelUnlocked", &GameManager::isBossLevelUnlocked},
    Field{"isAirHero", &GameManager::isAirHero},
    Field{"isLandHero", &GameManager::isLandHero},
    Field{"isWaterHero", &GameManager::isWaterHero},
    Field{"isFly", &GameManager::isFly},
    Field{"jetCounter", &GameManager::jetCounter},
    Field{"startGameplay", &GameManager::startGameplay},
};

// The pointer leads into the constant table, so it stays valid for the whole run.
const Field* Lookup(std::string_view name) {
  for (const Field& f : kFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// %g drops trailing zeros: 43.0f becomes "43".
std::string FormatFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The text has to be used up to its end: "12x" fails, and so does "3.5" for an int, where parsing
// stops at the point. Empty text, a leading space or plus sign, and a number too large for the
// type fail as well.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<std::string> ReadStateField(std::string_view name) {
  const Field* field = Lookup(name);
  if (!field) return std::nullopt;
  const GameManager& state = GameManager::Instance();
  return std::visit(
      [&](auto member) -> std::string {
        const auto value = state.*member;
        if constexpr (std::is_same_v<decltype(value), const bool>) return value ? "true" : "false";
        if constexpr (std::is_same_v<decltype(value), const int>) return std::to_string(value);
        if constexpr (std::is_same_v<decltype(value), const float>) return FormatFloat(value);
      },
      field->member);
}

bool WriteStateField(std::string_view name, std::string_view text, std::string& error) {
  const Field* field = Lookup(name);
  if (!field) {
    error = "the session state has no field '" + std::string(name) + "'";
    return false;
  }
  GameManager& state = GameManager::Instance();
  return std::visit(
      [&](auto member) {
        using Value = std::remove_reference_t<decltype(state.*member)>;
        // Bools are matched by word, so "1" and "0" are refused.
        if constexpr (std::is_same_v<Value, bool>) {
          if (text != "true" && text != "false") {
            error = std::string(name) + " takes true or false, not '" + std::string(text) + "'";
            return false;
          }
          state.*member = text == "true";
        } else {
          // Parsed into a local first, so the field keeps its old value when the text is refused.
          Value value{};
          // inf and nan read as floats, but no field of the record means them.
          if (!ParseNumber(text, value) || !std::isfinite(static_cast<double>(value))) {
            error = std::string(name) + " takes a finite number, not '" + std::string(text) + "'";
            return false;
          }
          state.*member = value;
        }
        return true;
      },
      field->member);
}

}  // namespace game
