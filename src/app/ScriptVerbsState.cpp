/*
 * Lets a script write state directly: the device's reachability, stored integers, session-state
 * fields and the plain fields of behaviours. The first two are judged fully by their checks, while
 * the others need names looked up at run time and so can still fail in the run. `set field` takes
 * the longest path: FindField locates the behaviour and field, OutOfRange refuses numbers that
 * would not fit, PlainFrom turns the text into a value, and the field's own setter stores it.
 */
#include "app/ScriptVerbCommon.h"

#include <algorithm>
#include <limits>
#include "app/NumberText.h"
#include "app/ScriptRunner.h"

#include "core/SessionStateFields.h"
#include "platform/data/PlainValue.h"

namespace app {

namespace {

// Every word but "off" and "carrier" means the local network; the verb's check lets just "lan"
// through to that last case.
device::Reachability ReachabilityFrom(const std::string& word) {
  if (word == "off") return device::Reachability::NotReachable;
  if (word == "carrier") return device::Reachability::ReachableViaCarrierDataNetwork;
  return device::Reachability::ReachableViaLocalAreaNetwork;
}

// The value `text` gives a plain field: as the scene files write it (true, 2.5, [0, 1, 0]), and
// text and enum names as they stand, without quotes.
std::optional<engine::FieldValue> PlainFrom(const engine::FieldType& type,
                                            const std::string& text) {
  // The text is wrapped as a JSON string first, so `12` or `true` stays text for a string field
  // instead of becoming a number or a bool. If that reading is refused, as it may be for an enum
  // given as a number, the text is parsed as JSON below.
  if (type.kind == engine::FieldKind::String || type.kind == engine::FieldKind::Enum) {
    if (auto value = data::ReadPlain(type, type.kind, nlohmann::json(text))) return value;
  }
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next line turns into nullopt.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return data::ReadPlain(type, type.kind, parsed);
}

// Why a number in `text` (a number or a list of them) does not fit a field of `kind`, which would
// store it wrapped or infinite; "" when each fits, or `text` is no such value.
std::string OutOfRange(engine::FieldKind kind, const std::string& text) {
  // Enums count as whole numbers because PlainFrom can also try them as numbers.
  const bool whole = kind == engine::FieldKind::Int || kind == engine::FieldKind::Enum;
  if (!whole && kind != engine::FieldKind::Float && kind != engine::FieldKind::Vec3) return "";
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  // Text that is not JSON has no range to judge; PlainFrom decides whether it is a value at all.
  if (parsed.is_discarded()) return "";
  const auto fits = [whole](const nlohmann::json& v) {
    // Something other than a number is a matter of shape, not range, so it passes here and is left
    // to PlainFrom.
    if (!v.is_number()) return true;
    // A double holds every 32-bit int exactly, so the limits compare without rounding: 2147483647
    // fits and 2147483648 does not.
    const double number = v.get<double>();
    if (whole)
      return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    // The absolute value covers both signs: 1e39 and -1e39 are both beyond the largest float,
    // about 3.4e38.
    return std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max());
  };
  // A list fits when each element does: [0, 1e39, 0] fails on its second number, and an empty list
  // passes.
  const bool inRange = parsed.is_array() ? std::ranges::all_of(parsed, fits) : fits(parsed);
  if (inRange) return "";
  if (whole) {
    return "an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
           std::to_string(std::numeric_limits<int>::max());
  }
  return kind == engine::FieldKind::Vec3 ? "[x, y, z] of numbers that fit a float"
                                         : "a number that fits a float";
}

// Writing state: the device's reachability, stored settings, the session state and
// behaviours' fields.
const ScriptVerb kStateVerbs[] = {
    {.words = "online",
     .usage = "off|carrier|lan",
     .help = "the reachability the device reports",
     .fewest = 1,
     .most = 1,
     .check = [](const ScriptArgs& a) -> std::string {
       return a[0] == "off" || a[0] == "carrier" || a[0] == "lan"
                  ? ""
                  : "online takes off, carrier or lan";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       r.Session().GetDevice().SetReachability(ReachabilityFrom(c.args[0]));
       return true;
     }},

    {.words = "set setting",
     .usage = "KEY VALUE",
     .help = "write a stored setting (an integer)",
     .fewest = 2,
     .most = 2,
     .check = [](const ScriptArgs& a) -> std::string {
       return ReadNumber<int>(a[1]) ? "" : "a setting takes an integer";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // The check read the same word as an int, so the dereference has a value.
       r.Session().Settings().SetInt(c.args[0], *ReadNumber<int>(c.args[1]));
       return true;
     }},

    {.words = "set state",
     .usage = "FIELD VALUE",
     .help = "write a session-state field",
     .fewest = 2,
     .most = 2,
     .check = Anything,
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       // Filled in by WriteStateField and used as the reason when it returns false; the check
       // accepts any words, so a bad name or value is reported here.
       std::string error;
       return game::WriteStateField(c.args[0], c.args[1], error) ? true : r.Fail(c, error);
     }},

    {.words = "set field",
     .usage = "OBJECT TYPE.FIELD VALUE",
     .help = "write a behaviour's plain field through the registry (`true`, `2.5`, `[0,1,0]`, text "
             "and enum names as they stand)",
     .fewest = 3,
     .most = 3,
     .check = [](const ScriptArgs& a) -> std::string {
       // Only the dot is looked for; whether the object, type and field exist is settled by
       // FindField in the run.
       return a[1].find('.') != std::string::npos ? "" : "set field takes OBJECT TYPE.FIELD VALUE";
     },
     .run = [](ScriptRunner& r, const ScriptCommand& c) -> bool {
       const auto target = FindField(r, c);
       if (!target) return false;
       const auto& a = c.args;
       engine::Behaviour* behaviour = target->behaviour;
       const engine::FieldInfo* field = target->field;
       if (!engine::IsPlain(field->type.kind))
         return r.Fail(c, a[1] + " is not a plain value (true or false, a number, text, an enum)");
       // This comes before PlainFrom so that a number too large is refused with its limits named,
       // instead of being converted and stored as a different value.
       if (const std::string range = OutOfRange(field->type.kind, a[2]); !range.empty())
         return r.Fail(c, a[1] + " takes " + range + ", not '" + a[2] + "'");
       // Empty when the text has the wrong form for the field; the refusal then names the form
       // expected.
       const auto value = PlainFrom(field->type, a[2]);
       if (!value) {
         return r.Fail(c, a[1] + " takes " + data::PlainShape(field->type, field->type.kind) +
                              ", not '" + a[2] + "'");
       }
       field->set(*behaviour, *value);
       return true;
     }},
};

}  // namespace

std::span<const ScriptVerb> StateVerbs() {
  return kStateVerbs;
}

}  // namespace app
