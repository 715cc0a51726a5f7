#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

// The part of the screen that looks above the horizon, as a convex polygon in normalised device
// coordinates (counter-clockwise, empty when the view looks wholly below it). Below the horizon
// the sky is the clear colour alone, so only this part needs the sky drawn: a software
// renderer pays for every pixel the sky's triangle covers, hidden or not.
std::vector<glm::vec2> SkyArea(const glm::mat4& inverseViewProjection, glm::vec3 eye);

}  // namespace render
