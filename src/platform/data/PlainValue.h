#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/TypeRegistry.h"

namespace data {

// The value `v` gives a field of the plain kind `kind` (an array field's element kind, or its
// own): true or false, an integer, a number, a string, [x, y, z], an enum by name or by number.
// Nothing when `v` has another shape or the kind is not plain: references and calls need the
// scene around them. The one rule for both checking a scene file and building its objects, so
// the two cannot disagree.
std::optional<engine::FieldValue> ReadPlain(const engine::FieldType& type, engine::FieldKind kind,
                                            const nlohmann::json& v);

// What ReadPlain takes for the plain kind `kind`, for "... was expected".
std::string PlainShape(const engine::FieldType& type, engine::FieldKind kind);

}  // namespace data
