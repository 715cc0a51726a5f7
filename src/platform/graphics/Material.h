#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace graphics {

// One material instance: colour, shader keywords, float and integer properties, render queue and
// texture offsets. A plain value: each renderer owns its instances, so a change to one never
// reaches another renderer that the scene gave the same material.
class Material {
 public:
  // The render queue that leaves the choice to the shader.
  static constexpr int kShaderQueue = -1;
  // Told every change as a short line ("int _SrcBlend 5", "keyword _EMISSION on"): the front end's
  // re-upload flag. Not copied with the material.
  using Listener = std::function<void(std::string_view change)>;

  explicit Material(std::string name = "Default", glm::vec4 color = glm::vec4(1.0f));
  Material(const Material& other);
  Material& operator=(const Material& other);
  Material(Material&&) noexcept = default;
  Material& operator=(Material&&) noexcept = default;
  ~Material() = default;

  const std::string& Name() const { return name_; }

  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // Properties never set read 0.
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int value);
  int GetInt(std::string_view property) const;

  void SetRenderQueue(int queue);
  int RenderQueue() const { return renderQueue_; }

  // Offsets of named textures ("_MainTex") in texture-coordinate units; unset reads (0, 0).
  void SetTextureOffset(std::string_view texture, glm::vec2 offset);
  glm::vec2 TextureOffset(std::string_view texture) const;

  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  // The line is built only when someone listens: colours change every frame of a fade.
  template <class Describe>
  void Tell(Describe describe) const {
    if (listener_) listener_(describe());
  }

  std::string name_;
  glm::vec4 color_;
  std::set<std::string, std::less<>> keywords_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  int renderQueue_ = kShaderQueue;
  std::map<std::string, glm::vec2, std::less<>> textureOffsets_;
  Listener listener_;
};

}  // namespace graphics
