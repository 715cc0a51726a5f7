#pragma once

#include <glm/glm.hpp>

#include "platform/engine/World.h"

#include "level/Level.h"

// See level/Level.h for the level this stands for.
