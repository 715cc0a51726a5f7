#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace path {

// A closed Catmull-Rom spline through its points in order and back to the first, read by distance
// along it. Each segment is sampled into short chords whose summed lengths stand for the arc
// length, so equal steps of distance are equal steps along the curve: a follower keeps a steady
// speed however unevenly the points are spaced. Distances in world units.
class ClosedSpline {
 public:
  static constexpr std::size_t kSamplesPerSegment = 32;

  // Rebuilds the tables only when the points differ from the last ones: a route that stands
  // still costs one comparison and no allocation.
  void SetPoints(std::span<const glm::vec3> points);
  std::size_t PointCount() const { return points_.size(); }
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  // The rest, for a spline of at least one point. Distances wrap round the loop, negative ones
  // too, so any distance names a place.
  float Wrap(float distance) const;
  glm::vec3 PointAt(float distance) const;
  // The unit direction of travel; along the chord where the curve stands still for a moment
  // (the ends of a two-point route), and zero on a loop of no length.
  glm::vec3 DirectionAt(float distance) const;
  // How far along the loop lies the point of the curve nearest to `position`.
  float NearestDistance(glm::vec3 position) const;

 private:
  // Where a distance falls: the segment and its curve parameter, and the chord it lies on.
  struct Place {
    std::size_t segment;
    float t;
    std::size_t chord;
  };
  Place Locate(float distance) const;
  glm::vec3 Evaluate(std::size_t segment, float t) const;
  glm::vec3 Derivative(std::size_t segment, float t) const;

  std::vector<glm::vec3> points_;
  std::vector<glm::vec3> samples_;  // kSamplesPerSegment per segment, then the first again
  std::vector<float> lengths_;      // distance along the loop at each sample
};

}  // namespace path
