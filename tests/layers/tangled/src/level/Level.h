#pragma once

// Through core, the level reaches the engine too; these are all allowed.
#include "../../core/Session.h"
#include "platform/engine/World.h"
#include "src/core/Session.h"

#include <hero/Hero.h>

#include "platform/audio/Audio.h"
