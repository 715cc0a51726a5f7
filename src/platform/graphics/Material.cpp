/*
 * Stores a material's properties and reports each set call to the listener as a line of text,
 * after the value is stored and even when it is unchanged. Getters fall back to zero for names
 * never set.
 */
#include "platform/graphics/Material.h"

#include <cstdio>

namespace graphics {

namespace {

// Six significant digits at most, without trailing zeros: 0.5 gives "0.5" and 1.0 gives "1".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The maps compare with std::less<>, so the lookup needs no temporary string. The result is a
// copy, as the fallback is a local.
template <class Map, class V>
V ReadOr(const Map& map, std::string_view key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

Material::Material(std::string name, glm::vec4 color) : name_(std::move(name)), color_(color) {}

// Leaves out listener_ on purpose, so a new data member has to be added to this list by hand.
Material::Material(const Material& other)
    : name_(other.name_),
      color_(other.color_),
      keywords_(other.keywords_),
      floats_(other.floats_),
      ints_(other.ints_),
      renderQueue_(other.renderQueue_),
      textureOffsets_(other.textureOffsets_) {}

Material& Material::operator=(const Material& other) {
  if (this != &other) {
    Material copy(other);
    // The copy has no listener, so ours is moved into it first; otherwise the move assignment
    // would replace it with an empty one. The listener is not told of the assignment.
    copy.listener_ = std::move(listener_);
    *this = std::move(copy);
  }
  return *this;
}

void Material::SetColor(glm::vec4 color) {
  color_ = color;
  Tell([&] {
    return "color " + Number(color.r) + " " + Number(color.g) + " " + Number(color.b) + " " +
           Number(color.a);
  });
}

void Material::SetAlpha(float alpha) {
  color_.a = alpha;
  Tell([&] { return "alpha " + Number(alpha); });
}

void Material::EnableKeyword(std::string_view keyword) {
  // Checked first so that a keyword already on does not cost a new string.
  if (!keywords_.contains(keyword)) keywords_.emplace(keyword);
  Tell([&] { return "keyword " + std::string(keyword) + " on"; });
}

void Material::DisableKeyword(std::string_view keyword) {
  // Erased through the iterator, since erasing by a string_view key needs C++23.
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
  Tell([&] { return "keyword " + std::string(keyword) + " off"; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.contains(keyword);
}

void Material::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
  Tell([&] { return "float " + std::string(property) + " " + Number(value); });
}

float Material::GetFloat(std::string_view property) const {
  // Floats and integers are kept apart: a property set only with SetInt reads 0 here.
  return ReadOr(floats_, property, 0.0f);
}

void Material::SetInt(std::string_view property, int value) {
  ints_.insert_or_assign(std::string(property), value);
  Tell([&] { return "int " + std::string(property) + " " + std::to_string(value); });
}

int Material::GetInt(std::string_view property) const {
  return ReadOr(ints_, property, 0);
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = queue;
  Tell([&] { return "renderQueue " + std::to_string(queue); });
}

void Material::SetTextureOffset(std::string_view texture, glm::vec2 offset) {
  textureOffsets_.insert_or_assign(std::string(texture), offset);
  Tell([&] {
    return "textureOffset " + std::string(texture) + " " + Number(offset.x) + " " +
           Number(offset.y);
  });
}

glm::vec2 Material::TextureOffset(std::string_view texture) const {
  return ReadOr(textureOffsets_, texture, glm::vec2(0.0f));
}

}  // namespace graphics
