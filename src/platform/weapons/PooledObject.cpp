/*
 * Registers the component, plain data that ObjectPool fills in and reads back.
 */
#include "platform/weapons/PooledObject.h"

#include "platform/engine/RegisteredTypes.h"

namespace weapons {

ENGINE_REGISTER(PooledObject);

}  // namespace weapons
