/*
 * Paints the menu pictures from formulas. DrawMenuArt picks a painting by name, evaluates it at
 * each texel's centre and stores the colours as RGBA bytes. A painting depends on nothing but the
 * point, and layers its shapes from back to front: helpers such as Sun and Hills take the colour
 * so far as `under` and return it with their shape mixed in. Shapes are distances that are
 * negative inside, joined with min, intersected with max and turned into coverage by Inside.
 */
#include "render/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace render {

namespace {

using Colour = glm::vec4;  // 0..1, straight alpha
// The colour at a point of the picture, x and y 0..1 from the top left.
using Painting = std::function<Colour(glm::vec2)>;

// The clamp lets callers pass weights outside 0..1, as Sky does below its horizon and Sun does
// near the centre of a large disc.
Colour Mix(Colour a, Colour b, float t) {
  return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f));
}

// A soft edge a little over one texel wide, so shapes are not jagged.
float Inside(float distanceOutside) {
  // Multiplying by kSize turns picture widths into texels: the outline itself gets 0.5, half a
  // texel inside gets 1 and half a texel outside gets 0.
  return std::clamp(0.5f - distanceOutside * ArtPicture::kSize, 0.0f, 1.0f);
}

Colour Sky(glm::vec2 p, Colour top, Colour horizon, float horizonY) {
  return Mix(top, horizon, p.y / horizonY);
}

Colour Sun(Colour under, glm::vec2 p, glm::vec2 at, float radius, Colour sun) {
  const float d = glm::length(p - at);
  const Colour glow = Mix(under, sun, 0.35f * std::exp(-(d - radius) * 14.0f));
  // The glow stops at three radii; for a radius of 0.07 its weight has dropped to about 0.05
  // there, so the cut hardly shows.
  return Mix(d < radius * 3.0f ? glow : under, sun, Inside(d - radius));
}

// Rolling hills whose top is at `height` (from the top), waving by `wave`.
Colour Hills(Colour under, glm::vec2 p, float height, float wave, float phase, Colour hill) {
  // The sine and cosine product stays within -1..1, so the top never strays more than `wave` from
  // `height`. As y grows downwards, top - p.y is negative on the hill.
  const float top = height + wave * std::sin(p.x * 7.0f + phase) * std::cos(p.x * 3.0f - phase);
  return Mix(under, hill, Inside(top - p.y));
}

Colour Cloud(Colour under, glm::vec2 p, glm::vec2 at, float size) {
  // Three circles in a space stretched 2.2 times sideways, joined by min. Distances there are in
  // units of `size`, so they are scaled back before Inside.
  const glm::vec2 q = (p - at) / glm::vec2(size * 2.2f, size);
  float d = glm::length(q) - 1.0f;
  d = std::min(d, glm::length(q - glm::vec2(0.45f, 0.35f)) - 0.7f);
  d = std::min(d, glm::length(q + glm::vec2(0.45f, -0.3f)) - 0.65f);
  return Mix(under, Colour(1.0f, 1.0f, 1.0f, 1.0f), Inside(d * size) * 0.92f);
}

Colour Land(glm::vec2 p) {
  Colour c = Sky(p, {0.24f, 0.52f, 0.9f, 1}, {0.72f, 0.86f, 0.98f, 1}, 0.55f);
  c = Sun(c, p, {0.78f, 0.2f}, 0.07f, {1.0f, 0.93f, 0.6f, 1});
  c = Cloud(c, p, {0.28f, 0.2f}, 0.06f);
  c = Hills(c, p, 0.5f, 0.05f, 1.0f, {0.36f, 0.55f, 0.42f, 1});
  c = Hills(c, p, 0.62f, 0.04f, 2.5f, {0.3f, 0.62f, 0.25f, 1});
  // A road running off to the horizon.
  const float halfWidth = 0.02f + (p.y - 0.62f) * 0.55f;
  // The centre line runs from x 0.5 at the bottom edge to about 0.543 at p.y 0.64, while the half
  // width shrinks from about 0.229 to 0.031.
  const float road = std::abs(p.x - 0.5f - (1.0f - p.y) * 0.12f) - halfWidth;
  if (p.y > 0.64f) c = Mix(c, {0.35f, 0.33f, 0.32f, 1}, Inside(road));
  const bool stripe = std::fmod(p.y * 28.0f, 2.0f) < 1.0f;
  if (p.y > 0.66f && stripe) {
    // Adding back 0.88 of the half width leaves a centre stripe 0.12 times as wide as the road.
    c = Mix(c, {0.95f, 0.85f, 0.3f, 1}, Inside(road + halfWidth * 0.88f));
  }
  return c;
}

Colour Air(glm::vec2 p) {
  Colour c = Sky(p, {0.1f, 0.3f, 0.75f, 1}, {0.62f, 0.8f, 0.98f, 1}, 0.85f);
  c = Sun(c, p, {0.2f, 0.22f}, 0.06f, {1.0f, 0.95f, 0.75f, 1});
  c = Hills(c, p, 0.86f, 0.05f, 0.3f, {0.45f, 0.55f, 0.7f, 1});
  c = Cloud(c, p, {0.7f, 0.3f}, 0.08f);
  c = Cloud(c, p, {0.35f, 0.62f}, 0.06f);
  c = Cloud(c, p, {0.85f, 0.75f}, 0.05f);
  // A jet climbing away, its wings swept back.
  const glm::vec2 q = glm::vec2(glm::dot(p - glm::vec2(0.56f, 0.46f), glm::vec2(0.87f, -0.5f)),
                                glm::dot(p - glm::vec2(0.56f, 0.46f), glm::vec2(0.5f, 0.87f)));
  // q is the point in the jet's own axes, x towards the nose (up and to the right) and y across,
  // so the parts below are upright boxes.
  const float body = std::max(std::abs(q.x) - 0.13f, std::abs(q.y) - 0.018f);
  // The wing reaches 0.11 to each side at q.x -0.01 and narrows to 0.03 at its edges 0.05 fore and
  // aft.
  const float wing =
      std::max(std::abs(q.y) - 0.11f + std::abs(q.x + 0.01f) * 1.6f, std::abs(q.x + 0.01f) - 0.05f);
  const float tail = std::max(std::abs(q.y) - 0.05f, std::abs(q.x + 0.11f) - 0.02f);
  c = Mix(c, {0.25f, 0.27f, 0.32f, 1}, Inside(std::min({body, wing, tail})));
  return c;
}

Colour Water(glm::vec2 p) {
  Colour c = Sky(p, {0.2f, 0.45f, 0.85f, 1}, {0.85f, 0.9f, 0.95f, 1}, 0.5f);
  c = Sun(c, p, {0.5f, 0.34f}, 0.08f, {1.0f, 0.85f, 0.5f, 1});
  c = Cloud(c, p, {0.2f, 0.22f}, 0.05f);
  c = Hills(c, p, 0.47f, 0.02f, 0.7f, {0.32f, 0.48f, 0.38f, 1});
  if (p.y > 0.5f) {
    const float deep = (p.y - 0.5f) / 0.5f;
    // Replaces the colour outright, so sky, sun and hills show only above the waterline.
    c = Mix({0.2f, 0.5f, 0.7f, 1}, {0.05f, 0.22f, 0.45f, 1}, deep);
    const float wave = std::sin(p.x * 40.0f + std::sin(p.y * 60.0f) * 2.0f + p.y * 90.0f);
    if (wave > 0.85f) c = Mix(c, {0.7f, 0.88f, 0.98f, 1}, 0.5f);
    // The sun's glitter on the water.
    const float glitter = std::exp(-std::abs(p.x - 0.5f) * 18.0f) * (1.0f - deep);
    if (wave > 0.3f) c = Mix(c, {1.0f, 0.9f, 0.6f, 1}, glitter);
    // A speedboat with its wake.
    const glm::vec2 q = p - glm::vec2(0.3f, 0.72f);
    // With y downwards, the q.y term makes the deck longer than the keel: half lengths of 0.1375
    // at the top and 0.0625 at the bottom.
    const float hull = std::max(std::abs(q.x) - 0.1f + q.y * 1.5f, std::abs(q.y) - 0.025f);
    const float cabin = std::max(std::abs(q.x + 0.02f) - 0.04f, std::abs(q.y + 0.04f) - 0.02f);
    // The wake's half width grows from 0.008 at the hull's end to 0.038 at q.x 0.4. It is painted
    // before the hull, which covers its start.
    const float wake = std::abs(q.y - 0.015f) - 0.008f - std::max(0.0f, q.x - 0.1f) * 0.1f;
    if (q.x > 0.1f && q.x < 0.4f) c = Mix(c, {0.92f, 0.97f, 1.0f, 1}, Inside(wake) * 0.8f);
    c = Mix(c, {0.95f, 0.95f, 0.97f, 1}, Inside(hull));
    c = Mix(c, {0.85f, 0.2f, 0.15f, 1}, Inside(cabin));
  }
  return c;
}

Colour Boss(glm::vec2 p) {
  Colour c = Sky(p, {0.12f, 0.04f, 0.08f, 1}, {0.75f, 0.25f, 0.1f, 1}, 0.7f);
  c = Sun(c, p, {0.5f, 0.5f}, 0.14f, {1.0f, 0.45f, 0.15f, 1});
  // A fortress on the horizon, battlements along its top.
  const float wall = std::max(std::abs(p.x - 0.5f) - 0.3f, 0.58f - p.y);
  const bool merlon = std::fmod(p.x * 30.0f, 2.0f) < 1.0f;
  // The top edge alternates between 0.54 and 0.58, giving one merlon per fifteenth of the
  // picture's width.
  const float battlements = std::max(std::abs(p.x - 0.5f) - 0.3f, (merlon ? 0.54f : 0.58f) - p.y);
  const float tower = std::max(std::abs(p.x - 0.5f) - 0.07f, 0.4f - p.y);
  c = Mix(c, {0.1f, 0.05f, 0.06f, 1}, Inside(std::min({wall, battlements, tower})));
  c = Hills(c, p, 0.78f, 0.03f, 0.4f, {0.16f, 0.07f, 0.06f, 1});
  return c;
}

Colour Lock(glm::vec2 p) {
  const Colour metal{0.98f, 0.8f, 0.25f, 1};
  // The shackle: a ring above the body.
  const glm::vec2 s = p - glm::vec2(0.5f, 0.42f);
  const float ring = std::abs(glm::length(s) - 0.2f) - 0.05f;
  const float shackle = s.y < 0.0f ? ring : std::abs(std::abs(s.x) - 0.2f) - 0.05f;
  // The body: a rounded block with a keyhole.
  const glm::vec2 b = glm::abs(p - glm::vec2(0.5f, 0.66f)) - glm::vec2(0.3f, 0.22f) + 0.06f;
  // Distance to a rounded box: the first term counts outside the inner box, the second inside it,
  // and taking off 0.06 rounds the corners.
  const float body = glm::length(glm::max(b, 0.0f)) + std::min(std::max(b.x, b.y), 0.0f) - 0.06f;
  const float hole =
      std::min(glm::length(p - glm::vec2(0.5f, 0.62f)) - 0.06f,
               std::max(std::abs(p.x - 0.5f) - 0.025f, std::abs(p.y - 0.7f) - 0.08f));
  // The coverage goes into alpha, so the picture is transparent around the lock. The darker metal
  // remains on the shackle, as the next step brightens the body alone.
  Colour c{metal.r * 0.8f, metal.g * 0.8f, metal.b * 0.8f, Inside(std::min(shackle, body))};
  if (body < 0.0f) c = Mix(c, metal, 1.0f);
  c = Mix(c, {0.2f, 0.15f, 0.05f, 1}, Inside(hole) * Inside(body));
  return c;
}

// An unknown name gives an empty function, which DrawMenuArt tests for and answers with nullopt.
Painting PaintingFor(std::string_view name) {
  if (name == "art/land") return Land;
  if (name == "art/air") return Air;
  if (name == "art/water") return Water;
  if (name == "art/boss") return Boss;
  if (name == "art/lock") return Lock;
  return nullptr;
}

// Clamps before converting, since 1.1 would give 281 and wrap in a byte; 0.5 rounds to 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<ArtPicture> DrawMenuArt(std::string_view name) {
  const Painting paint = PaintingFor(name);
  if (!paint) return std::nullopt;
  ArtPicture picture;
  constexpr int n = ArtPicture::kSize;
  picture.rgba.resize(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
      const Colour c = paint(p);
      uint8_t* t = &picture.rgba[static_cast<size_t>((y * n + x) * 4)];
      t[0] = Byte(c.r);
      t[1] = Byte(c.g);
      t[2] = Byte(c.b);
      t[3] = Byte(c.a);
    }
  }
  return picture;
}

}  // namespace render
