/*
 * Builds the grid's line ends once on the CPU, uploads them to a static buffer and draws them as
 * separate lines. The vertex array holds the layout, so Draw needs only that and the vertex count.
 */
#include "render/GroundGrid.h"

#include <vector>

namespace render {

namespace {

struct LineVertex {
  float x, y, z;
  float brightness;
};

constexpr float kMajor = 1.0f;
constexpr float kMinor = 0.45f;

}  // namespace

GroundGrid::GroundGrid() {
  std::vector<LineVertex> vertices;
  const auto reach = static_cast<float>(kReach);
  // Each step adds one line along z and one along x, two vertices apiece: with kReach 200, 401
  // steps give 1604 vertices. The remainder test works below zero too, as -20 % 10 is 0.
  for (int i = -kReach; i <= kReach; ++i) {
    const auto at = static_cast<float>(i);
    const float brightness = i % 10 == 0 ? kMajor : kMinor;
    vertices.push_back({at, 0.0f, -reach, brightness});
    vertices.push_back({at, 0.0f, reach, brightness});
    vertices.push_back({-reach, 0.0f, at, brightness});
    vertices.push_back({reach, 0.0f, at, brightness});
  }
  vertexCount_ = static_cast<GLsizei>(vertices.size());
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
               vertices.data(), GL_STATIC_DRAW);
  constexpr GLsizei kStride = sizeof(LineVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  // The brightness follows the three position floats, at byte 12 of a 16-byte vertex.
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GroundGrid::~GroundGrid() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GroundGrid::Draw() const {
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_LINES, 0, vertexCount_);
  glBindVertexArray(0);
}

}  // namespace render
