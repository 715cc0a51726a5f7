/*
 * Checks a smooth closed curve through given points that is read by distance along it rather than
 * by a curve parameter. The tests go both ways between the two: NearestDistance turns a position
 * into a distance, and PointAt and DirectionAt turn a distance into a position and a heading.
 * Loops of two, one and no points are covered too, because there the length or the direction can
 * vanish.
 */
#include "platform/path/ClosedSpline.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GlmExpect.h"

namespace path {
namespace {

using engine::Near;

// The closing side, from the last corner to the first, is implied and not listed.
const std::vector<glm::vec3> kSquare{
    {-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}};

ClosedSpline Through(const std::vector<glm::vec3>& points) {
  ClosedSpline spline;
  spline.SetPoints(points);
  return spline;
}

TEST(ClosedSplineTest, PassesThroughEveryPointInOrderStartingAtTheFirst) {
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {20, 0, 5}, {5, 2, 20}};
  const ClosedSpline spline = Through(points);
  EXPECT_TRUE(Near(spline.PointAt(0.0f), points[0]));
  float previous = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Finding the distance from the point and reading the curve back there shows that the curve
    // meets the point; the growing distances show the order.
    const float distance = spline.NearestDistance(points[i]);
    EXPECT_TRUE(Near(spline.PointAt(distance), points[i], 1e-3f)) << "point " << i;
    EXPECT_GT(distance, previous) << "point " << i;
    previous = distance;
  }
  // The curve goes on past the last point, back to the first, so that point must lie short of the
  // full length.
  EXPECT_LT(previous, spline.Length());
}

TEST(ClosedSplineTest, AtEachPointRunsParallelToTheLineFromThePointBeforeToTheOneAfter) {
  const std::vector<glm::vec3> points{{0, 0, 0}, {6, 0, -2}, {20, 0, 5}, {12, 3, 18}, {-4, 0, 9}};
  const ClosedSpline spline = Through(points);
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The indices wrap round the loop. Adding n before subtracting keeps the unsigned index from
    // going below zero: for i = 0 and n = 5 it gives 4.
    const glm::vec3 across = points[(i + 1) % n] - points[(i + n - 1) % n];
    EXPECT_TRUE(
        Near(spline.DirectionAt(spline.NearestDistance(points[i])), glm::normalize(across), 1e-3f))
        << "point " << i;
  }
}

TEST(ClosedSplineTest, EqualStepsOfDistanceAreEqualStepsAlongTheCurve) {
  // Unevenly spaced points, which a curve read by its own parameter would rush through.
  const ClosedSpline spline = Through({{0, 0, 0}, {4, 0, 0}, {20, 0, 5}, {5, 0, 20}});
  const float step = 0.5f;
  for (float d = 0.0f; d < spline.Length(); d += step) {
    // The curve's own length over the step, measured in fine pieces.
    float along = 0.0f;
    // Twenty short chords add up to nearly the true length; one chord over the whole step would
    // cut the bends and read short.
    for (int piece = 0; piece < 20; ++piece) {
      along += glm::distance(spline.PointAt(d + step * static_cast<float>(piece) / 20.0f),
                             spline.PointAt(d + step * static_cast<float>(piece + 1) / 20.0f));
    }
    EXPECT_NEAR(along, step, 0.01f * step) << "at " << d;
  }
}

TEST(ClosedSplineTest, CurvesSmoothlyOutsideTheSidesOfASquare) {
  // Each side's middle lies a quarter of the half-side outside it, and the curve there runs
  // along the side.
  const ClosedSpline spline = Through(kSquare);
  // Asked from far outside the square. A uniform Catmull-Rom curve has its middle at 9/16 of each
  // end less 1/16 of each neighbour, here (-90 - 90 - 10 - 10) / 16 = -12.5 in z.
  const float middle = spline.NearestDistance({0.0f, 0.0f, -30.0f});
  EXPECT_TRUE(Near(spline.PointAt(middle), {0.0f, 0.0f, -12.5f}, 1e-3f));
  EXPECT_TRUE(Near(spline.DirectionAt(middle), {1.0f, 0.0f, 0.0f}, 1e-3f));
  // The first corner is both start and end of the loop, and must read as 0 rather than as the full
  // length.
  EXPECT_NEAR(spline.NearestDistance(kSquare[0]), 0.0f, 1e-3f);
}

TEST(ClosedSplineTest, DistancesWrapRoundTheLoopBothWays) {
  const ClosedSpline spline = Through(kSquare);
  const float length = spline.Length();
  EXPECT_TRUE(Near(spline.PointAt(length + 3.0f), spline.PointAt(3.0f), 1e-3f));
  EXPECT_TRUE(Near(spline.PointAt(-5.0f), spline.PointAt(length - 5.0f), 1e-3f));
  EXPECT_TRUE(Near(spline.PointAt(length), kSquare[0], 1e-3f));
  // More than two laps below zero, so adding the length just once would not bring it into range.
  EXPECT_NEAR(spline.Wrap(-2.0f * length - 1.0f), length - 1.0f, 1e-3f);
}

TEST(ClosedSplineTest, TwoPointsMakeAStraightRunThereAndBack) {
  const ClosedSpline spline = Through({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(spline.Length(), 20.0f, 1e-3f);
  // The run passes this spot twice, at 3.3 and at 16.7; comparing positions accepts either answer.
  EXPECT_TRUE(Near(spline.PointAt(spline.NearestDistance({4, 0, 3.3f})), {0, 0, 3.3f}, 1e-3f));
  EXPECT_TRUE(Near(spline.PointAt(5.0f), {0, 0, 5}, 1e-3f));
  // 10 units out and 5 back.
  EXPECT_TRUE(Near(spline.PointAt(15.0f), {0, 0, 5}, 1e-3f));
  // The curve stands still at each end: the direction is the way it leaves.
  EXPECT_TRUE(Near(spline.DirectionAt(0.0f), {0, 0, 1}));
  // Just beyond the turn at 10, where the way on already leads back.
  EXPECT_TRUE(Near(spline.DirectionAt(10.01f), {0, 0, -1}));
  EXPECT_TRUE(Near(spline.DirectionAt(15.0f), {0, 0, -1}));
}

TEST(ClosedSplineTest, OnePointIsALoopOfNoLengthAtThatPoint) {
  const ClosedSpline spline = Through({{3, 4, 5}});
  EXPECT_EQ(spline.Length(), 0.0f);
  EXPECT_TRUE(Near(spline.PointAt(7.0f), {3, 4, 5}));
  // No direction exists here, so callers get a zero vector and must not normalise it or turn to
  // face it.
  EXPECT_TRUE(Near(spline.DirectionAt(7.0f), {0, 0, 0}));
  EXPECT_EQ(spline.NearestDistance({0, 0, 0}), 0.0f);
}

TEST(ClosedSplineTest, NewPointsReplaceTheOldOnesAndNoneLeavesNothing) {
  ClosedSpline spline = Through(kSquare);
  spline.SetPoints(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}});
  EXPECT_EQ(spline.PointCount(), 2u);
  EXPECT_NEAR(spline.Length(), 20.0f, 1e-3f);
  // An empty list must clear the length as well as the points.
  spline.SetPoints({});
  EXPECT_EQ(spline.PointCount(), 0u);
  EXPECT_EQ(spline.Length(), 0.0f);
}

}  // namespace
}  // namespace path
