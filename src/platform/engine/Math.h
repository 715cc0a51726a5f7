#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The game's space: y up, z forward, x right (left-handed). Euler angles are in degrees and are
// applied about z first, then x, then y.

glm::quat EulerToQuat(glm::vec3 degrees);

// Angles in [0, 360). At the x = +-90 degree pole the y rotation carries all the turn and z is 0.
glm::vec3 QuatToEuler(const glm::quat& rotation);

// A rotation whose forward (+z) points along `forward` with its up as close to `up` as possible.
// A zero forward gives the identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

// Wraps degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
