#pragma once

// What the platform layer check must find, and what it must leave alone.

#include "core/Session.h"

#include <hero/Hero.h>

#include "../../level/Level.h"

#include "src/app/Options.h"

#include "platform/engine/World.h"

#include "platform/ads_sdk/AdsSdk.h"

#include "adsCatalog/Units.h"

// See core/Session.h for the session this stands for.
