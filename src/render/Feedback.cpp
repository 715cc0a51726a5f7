/*
 * Turns the recent blows into on-screen signals for the player and paints them. PlanFeedback reads
 * the world's Strikes and boils them down to a few strengths and angles; PaintFeedback then draws
 * from that plan alone, without the world. The plan is made afresh on each call, so the fades come
 * from the age of each blow and not from stored animation state.
 */
#include "render/Feedback.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/weapons/Strikes.h"
#include "render/DrawColor.h"

namespace render {

namespace {

constexpr const char* kHeroTag = "Player";

// Reference units, scaled with the picture.
constexpr float kEdgeWidth = 110.0f;
constexpr float kThreatRing = 190.0f;  // from the middle of the picture
constexpr float kThreatLength = 34.0f;
constexpr float kThreatHalfWidth = 20.0f;
constexpr float kMarkGap = 7.0f;
constexpr float kMarkArm = 11.0f;
constexpr float kMarkWidth = 3.0f;

const glm::vec3 kHurtColor{0.85f, 0.05f, 0.03f};
const glm::vec3 kHitColor{1.0f, 1.0f, 1.0f};
const glm::vec3 kKillColor{1.0f, 0.2f, 0.12f};

// A reference whose object is gone is not the hero.
bool IsHero(const engine::ObjectRef& ref) {
  const engine::SceneObject* object = ref.Get();
  return object && object->Tag() == kHeroTag;
}

// 1 at the blow, falling to 0 over `seconds`.
float Fading(double now, double at, float seconds) {
  // The times are subtracted as doubles before narrowing, which keeps short ages exact late in a
  // long game. A blow 0.125 s old fading over 0.25 s gives 0.5.
  return std::clamp(1.0f - static_cast<float>(now - at) / seconds, 0.0f, 1.0f);
}

}  // namespace

Feedback PlanFeedback(const engine::World& world, const std::optional<CameraView>& view) {
  Feedback out;
  const auto* strikes = world.Service<weapons::Strikes>();
  // A stopped clock would freeze the fades half way, so a paused game shows none of them.
  if (!strikes || world.Time().timeScale == 0.0f) return out;
  const double now = world.Time().time;
  // The threat fade is the longest of the four, so this window covers the others as well; a longer
  // fade elsewhere would have to widen it.
  const double since = now - Feedback::kThreatSeconds;
  std::vector<const engine::SceneObject*> shooters;  // beside out.threats, one for each
  strikes->ForEachSince(since, [&](const weapons::Strike& strike) {
    if (IsHero(strike.target)) {
      // A graze still shows; a blow of a fifth of his health flashes in full.
      const float strength = std::clamp(0.35f + strike.share * 3.0f, 0.0f, 1.0f);
      // The strongest blow wins; they do not add up. A share of 0.1 starts at 0.35 + 0.3 = 0.65
      // and is down to 0.325 after 0.25 s.
      out.hurt = std::max(out.hurt, strength * Fading(now, strike.at, Feedback::kHurtSeconds));
      // Without a camera there is no direction to show, and a blow not dealt by a shot has only
      // the target's own place as its source; both leave just the flash.
      if (!view || !strike.byShot) return;
      const glm::vec4 seen = view->view * glm::vec4(strike.from, 1.0f);
      // From nearly straight above or below, the direction across the ground means little, so no
      // pointer is drawn.
      if (glm::length(glm::vec2(seen.x, seen.z)) < 0.5f) return;
      const Feedback::Threat threat{std::atan2(seen.x, seen.z),
                                    Fading(now, strike.at, Feedback::kThreatSeconds)};
      // One pointer a shooter: his latest blow.
      const engine::SceneObject* shooter = strike.attacker.Get();
      const auto same = std::find(shooters.begin(), shooters.end(), shooter);
      if (shooter && same != shooters.end()) {
        // Blows arrive oldest first, so overwriting leaves the latest one.
        out.threats[static_cast<size_t>(same - shooters.begin())] = threat;
        return;
      }
      // A null shooter is stored too, to keep both lists in step; blows from unknown shooters are
      // never merged and get a pointer each.
      shooters.push_back(shooter);
      out.threats.push_back(threat);
    } else if (IsHero(strike.attacker)) {
      // Reached only when the target is not the hero, so a blow he deals himself counts as hurt
      // and not as a hit.
      out.hit = std::max(out.hit, Fading(now, strike.at, Feedback::kHitSeconds));
      if (strike.killed) {
        out.kill = std::max(out.kill, Fading(now, strike.at, Feedback::kKillSeconds));
      }
    }
  });
  return out;
}

namespace {

void PaintHurt(float hurt, const Letterbox& box, ImDrawList& list) {
  if (hurt <= 0.0f) return;
  const float w = kEdgeWidth * box.Scale();
  const ImVec2 size(static_cast<float>(box.size.x), static_cast<float>(box.size.y));
  // Four bands run from solid at the edge to clear inside, with corner colours given clockwise
  // from the top left. Both ends share one colour and differ in alpha alone. The bands overlap in
  // the corners, which look stronger.
  const ImU32 solid = Packed(kHurtColor, 0.75f * hurt);
  const ImU32 clear = Packed(kHurtColor, 0.0f);
  list.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(size.x, w), solid, solid, clear, clear);
  list.AddRectFilledMultiColor(ImVec2(0, size.y - w), size, clear, clear, solid, solid);
  list.AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(w, size.y), solid, clear, clear, solid);
  list.AddRectFilledMultiColor(ImVec2(size.x - w, 0), size, clear, solid, solid, clear);
}

void PaintThreat(const Feedback::Threat& threat, const Letterbox& box, ImDrawList& list) {
  const float scale = box.Scale();
  const glm::vec2 centre = glm::vec2(box.size) * 0.5f;
  // Up the picture is ahead; the angle turns clockwise, as the view does to the right.
  const glm::vec2 out(std::sin(threat.angle), -std::cos(threat.angle));
  // A quarter turn from `out`, along the base of the triangle. At angle 0 `out` is (0, -1), up the
  // picture; at a quarter turn it is (1, 0), to the right.
  const glm::vec2 across(-out.y, out.x);
  const glm::vec2 tip = centre + out * ((kThreatRing + kThreatLength) * scale);
  const glm::vec2 base = centre + out * (kThreatRing * scale);
  const auto at = [](glm::vec2 v) { return ImVec2(v.x, v.y); };
  list.AddTriangleFilled(at(tip), at(base + across * (kThreatHalfWidth * scale)),
                         at(base - across * (kThreatHalfWidth * scale)),
                         Packed(kHurtColor, 0.85f * threat.alpha));
}

// Four short strokes on the diagonals round `aim`.
void PaintMark(glm::vec2 aim, float grow, glm::vec3 color, float alpha, float scale,
               ImDrawList& list) {
  // Measured along the diagonal: a hit's strokes run from 7 to 18 reference units, a kill's at 1.6
  // times that, from 11.2 to 28.8.
  const float gap = kMarkGap * scale * grow;
  const float end = (kMarkGap + kMarkArm) * scale * grow;
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      const glm::vec2 d = glm::normalize(glm::vec2(sx, sy));
      list.AddLine(ImVec2(aim.x + d.x * gap, aim.y + d.y * gap),
                   ImVec2(aim.x + d.x * end, aim.y + d.y * end), Packed(color, alpha),
                   kMarkWidth * scale * grow);
    }
  }
}

}  // namespace

void PaintFeedback(const Feedback& feedback, glm::vec2 aim, const Letterbox& box,
                   ImDrawList& list) {
  PaintHurt(feedback.hurt, box, list);
  for (const Feedback::Threat& threat : feedback.threats) PaintThreat(threat, box, list);
  const float scale = box.Scale();
  // A kill is also a hit, so both may be set; the kill mark replaces the hit mark until it has
  // faded.
  if (feedback.kill > 0.0f) {
    PaintMark(aim, 1.6f, kKillColor, feedback.kill, scale, list);
  } else if (feedback.hit > 0.0f) {
    PaintMark(aim, 1.0f, kHitColor, feedback.hit, scale, list);
  }
}

}  // namespace render
