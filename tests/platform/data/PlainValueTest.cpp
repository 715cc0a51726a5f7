/*
 * Runs one table of JSON snippets through ReadPlain, checking for each field kind either the value
 * read or that the shape is refused. Each row becomes its own named test. A separate test checks
 * the wording that describes an enum's accepted shapes.
 */
#include <gtest/gtest.h>

#include "platform/data/PlainValue.h"

namespace data {
namespace {

using engine::FieldKind;
using nlohmann::json;

struct PlainCase {
  const char* name;
  FieldKind kind;
  const char* json;
  std::optional<engine::FieldValue> read;  // nothing: the shape is refused
};

class PlainValueTest : public ::testing::TestWithParam<PlainCase> {};

// What a check accepts is exactly what a build reads, for every plain kind.
TEST_P(PlainValueTest, ReadsTheValueOrRefusesTheShape) {
  // The enum names are given for every row, though they matter just to the enum ones: a name reads
  // as its index, so "Spin" gives 1.
  engine::FieldType type;
  type.enumNames = {"Float", "Spin"};
  const std::optional<engine::FieldValue> read =
      ReadPlain(type, GetParam().kind, json::parse(GetParam().json));
  ASSERT_EQ(read.has_value(), GetParam().read.has_value());
  // A refusal that was expected ends the test here, before the value is touched.
  if (!read) return;
  const auto& expected = GetParam().read->value;
  // The alternatives must match before std::get below, which throws on a different one. This also
  // catches a whole number read as an int for a float field.
  ASSERT_EQ(read->value.index(), expected.index());
  std::visit(
      [&](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        // Kinds outside this list are compared by alternative alone.
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> ||
                      std::is_same_v<V, float> || std::is_same_v<V, std::string> ||
                      std::is_same_v<V, glm::vec3>) {
          EXPECT_EQ(value, std::get<V>(expected));
        }
      },
      read->value);
}

// The rows pair accepted shapes with near misses. An enum number need not have a name, so 7
// passes, while an unknown name does not. References are refused because they are not plain
// values.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlainValueTest,
    ::testing::Values(
        PlainCase{"bool", FieldKind::Bool, "true", engine::FieldValue{true}},
        PlainCase{"number_for_a_bool", FieldKind::Bool, "1", std::nullopt},
        PlainCase{"int", FieldKind::Int, "-4", engine::FieldValue{-4}},
        PlainCase{"fraction_for_an_int", FieldKind::Int, "1.5", std::nullopt},
        PlainCase{"whole_number_for_a_float", FieldKind::Float, "2", engine::FieldValue{2.0f}},
        PlainCase{"text_for_a_float", FieldKind::Float, "\"2\"", std::nullopt},
        PlainCase{"string", FieldKind::String, "\"hi\"", engine::FieldValue{std::string("hi")}},
        PlainCase{"vec3", FieldKind::Vec3, "[1, 2.5, -3]",
                  engine::FieldValue{glm::vec3(1.0f, 2.5f, -3.0f)}},
        PlainCase{"two_numbers_for_a_vec3", FieldKind::Vec3, "[1, 2]", std::nullopt},
        PlainCase{"enum_by_name", FieldKind::Enum, "\"Spin\"", engine::FieldValue{1}},
        PlainCase{"enum_by_a_number_past_the_names", FieldKind::Enum, "7", engine::FieldValue{7}},
        PlainCase{"unknown_enum_name", FieldKind::Enum, "\"Hop\"", std::nullopt},
        PlainCase{"reference", FieldKind::Object, "\"Hero\"", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// The text offers both spellings that the reader takes, a name or a number.
TEST(PlainShapeTest, AnEnumListsItsNames) {
  engine::FieldType type;
  type.enumNames = {"Float", "Spin"};
  EXPECT_EQ(PlainShape(type, FieldKind::Enum), "one of [Float, Spin] or an integer");
}

}  // namespace
}  // namespace data
