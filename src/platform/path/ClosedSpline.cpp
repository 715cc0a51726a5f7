/*
 * Turns a loop of points into a curve that is read by distance. SetPoints fills two parallel
 * tables, the curve's samples and the summed chord length at each. Locate finds a distance's chord
 * in them and refines the curve parameter within it, and PointAt and DirectionAt evaluate the
 * cubic there. NearestDistance goes the other way, from a position to a distance, on the chords
 * alone. Locate needs filled tables, so its callers return early when there are no points.
 */
#include "platform/path/ClosedSpline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace path {

namespace {

// The four points around a segment: the one before, its ends, the one after.
struct Span4 {
  glm::vec3 p0, p1, p2, p3;
};

// Adding n before taking 1 keeps the unsigned index from wrapping below zero: of 3 points, segment
// 0 takes 2, 0, 1, 2.
Span4 SpanOf(const std::vector<glm::vec3>& points, std::size_t segment) {
  const std::size_t n = points.size();
  return {points[(segment + n - 1) % n], points[segment], points[(segment + 1) % n],
          points[(segment + 2) % n]};
}

// The curve parameter `share` of the way from sample `index` of a segment to the next.
float SampleParameter(std::size_t index, float share) {
  return (static_cast<float>(index) + share) / static_cast<float>(ClosedSpline::kSamplesPerSegment);
}

}  // namespace

void ClosedSpline::SetPoints(std::span<const glm::vec3> points) {
  if (std::equal(points.begin(), points.end(), points_.begin(), points_.end())) return;
  points_.assign(points.begin(), points.end());
  samples_.clear();
  lengths_.clear();
  if (points_.empty()) return;
  const std::size_t count = points_.size() * kSamplesPerSegment;
  samples_.resize(count + 1);
  lengths_.resize(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    samples_[i] = Evaluate(i / kSamplesPerSegment, SampleParameter(i % kSamplesPerSegment, 0.0f));
  }
  // Copied, not evaluated: index `count` would name a segment past the last point, and the loop
  // must close exactly.
  samples_[count] = samples_[0];
  lengths_[0] = 0.0f;
  for (std::size_t i = 1; i <= count; ++i) {
    lengths_[i] = lengths_[i - 1] + glm::distance(samples_[i - 1], samples_[i]);
  }
}

// The result lies in [0, length): on a loop of 10, 23 gives 3 and -3 gives 7. A tiny negative
// remainder can round up to the full length when it is added, hence the last check.
float ClosedSpline::Wrap(float distance) const {
  const float length = Length();
  if (length <= 0.0f) return 0.0f;
  float wrapped = std::fmod(distance, length);
  if (wrapped < 0.0f) wrapped += length;
  return wrapped >= length ? 0.0f : wrapped;
}

ClosedSpline::Place ClosedSpline::Locate(float distance) const {
  const float d = Wrap(distance);
  // The first sample beyond `d` ends the chord, so the one before starts it. On a loop of no
  // length nothing lies beyond, and the cap at size - 2 keeps `chord + 1` inside the tables.
  const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  const std::size_t chord = std::min<std::size_t>(
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - lengths_.begin() - 1, 0)),
      lengths_.size() - 2);
  // Chord 70, for example, is chord 6 of segment 2.
  const std::size_t segment = chord / kSamplesPerSegment;
  const std::size_t index = chord % kSamplesPerSegment;
  const float along = d - lengths_[chord];
  const float chordLength = lengths_[chord + 1] - lengths_[chord];
  if (chordLength <= 0.0f) return {segment, SampleParameter(index, 0.0f), chord};
  // The curve runs faster or slower within a chord than across it: a share of the chord's
  // length is not the same share of its parameter. Newton's method on the distance from the
  // chord's start finds the parameter that lies `along` from it.
  const float first = SampleParameter(index, 0.0f);
  const float last = SampleParameter(index, 1.0f);
  float t = SampleParameter(index, along / chordLength);
  for (int i = 0; i < 2; ++i) {
    const glm::vec3 offset = Evaluate(segment, t) - samples_[chord];
    const float reached = glm::length(offset);
    if (reached <= 0.0f) break;
    // How fast the distance from the chord's start grows with t. At zero or below, a Newton step
    // would divide by zero or head the wrong way, so the estimate in hand is kept.
    const float rate = glm::dot(Derivative(segment, t), offset / reached);
    if (rate <= 0.0f) break;
    t = std::clamp(t - (reached - along) / rate, first, last);
  }
  return {segment, t, chord};
}

glm::vec3 ClosedSpline::PointAt(float distance) const {
  if (points_.empty()) return glm::vec3(0.0f);
  const Place place = Locate(distance);
  return Evaluate(place.segment, place.t);
}

glm::vec3 ClosedSpline::DirectionAt(float distance) const {
  if (points_.empty()) return glm::vec3(0.0f);
  const Place place = Locate(distance);
  glm::vec3 direction = Derivative(place.segment, place.t);
  if (glm::length(direction) < 1e-4f) {
    direction = samples_[place.chord + 1] - samples_[place.chord];
  }
  const float length = glm::length(direction);
  return length < 1e-6f ? glm::vec3(0.0f) : direction / length;
}

float ClosedSpline::NearestDistance(glm::vec3 position) const {
  float best = 0.0f;
  float bestSquared = INFINITY;
  // Written as `i + 1 <` because size() - 1 would wrap round on an empty table; with no samples
  // the result is 0.
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    const glm::vec3 chord = samples_[i + 1] - samples_[i];
    const float chordSquared = glm::dot(chord, chord);
    const float share =
        chordSquared > 0.0f
            ? std::clamp(glm::dot(position - samples_[i], chord) / chordSquared, 0.0f, 1.0f)
            : 0.0f;
    const glm::vec3 offset = samples_[i] + chord * share - position;
    const float squared = glm::dot(offset, offset);
    if (squared < bestSquared) {
      bestSquared = squared;
      best = lengths_[i] + share * (lengths_[i + 1] - lengths_[i]);
    }
  }
  return Wrap(best);
}

// At t = 0 this gives p1 and at t = 1 it gives p2, so the curve passes through the points
// themselves; p0 and p3 only shape the tangents.
glm::vec3 ClosedSpline::Evaluate(std::size_t segment, float t) const {
  const auto [p0, p1, p2, p3] = SpanOf(points_, segment);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The derivative of Evaluate by t, term by term, so the two must change together: Locate's Newton
// steps rely on it. Its length is not 1.
glm::vec3 ClosedSpline::Derivative(std::size_t segment, float t) const {
  const auto [p0, p1, p2, p3] = SpanOf(points_, segment);
  return 0.5f * ((p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (2.0f * t) +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (3.0f * t * t));
}

}  // namespace path
