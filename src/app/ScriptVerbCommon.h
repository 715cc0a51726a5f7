#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/ScriptVerbs.h"
#include "platform/engine/World.h"

namespace app {

class ScriptRunner;
struct ScriptCommand;

// What the groups of script commands share: reading arguments, finding objects and fields.

// A command's `most` when it takes any number of arguments.
inline constexpr size_t kAnyCount = SIZE_MAX;

// The check of a command whose arguments are any text.
std::string Anything(const ScriptArgs& args);

// A number as the transcript writes it ("%g").
std::string Number(double value);

// Numbers, and each number of a vector, compare with a small tolerance (they went through
// float); anything else as text.
bool SameValue(const std::string& found, const std::string& expected);

// A field's value as `expect field` compares it: numbers as Number writes them, vectors as
// "x,y,z", references by the name of what they reach.
std::string Describe(const engine::FieldValue& value);

engine::World& WorldOf(ScriptRunner& runner);

// By name (or "root/child" path), active or not; an active one is preferred.
engine::SceneObject* FindAny(engine::World& world, const std::string& name);

// Why `word` names no banner place, or "".
std::string BannerPlaceWhyNot(const std::string& word);

// The behaviour and field named by OBJECT TYPE.FIELD (a command's first two arguments).
struct FieldTarget {
  engine::Behaviour* behaviour = nullptr;
  const engine::FieldInfo* field = nullptr;
};

// The field the command names; nullopt after failing the command, naming what is missing.
std::optional<FieldTarget> FindField(ScriptRunner& r, const ScriptCommand& c);

// The groups of commands, in the order the README's table shows them.
std::span<const ScriptVerb> FlowVerbs();
std::span<const ScriptVerb> ObjectVerbs();
std::span<const ScriptVerb> InputVerbs();
std::span<const ScriptVerb> StateVerbs();
std::span<const ScriptVerb> ExpectVerbs();
std::span<const ScriptVerb> AdsVerbs();

}  // namespace app
