#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace weapons {

class ObjectPool;

// The pool component. On a template it asks for copies to be made through the shared pool; on a
// copy the pool made, it names that pool and the template, so the copy can go back for reuse.
class PooledObject : public engine::Behaviour {
 public:
  engine::Ref<ObjectPool> pool;  // empty on templates and on copies the pool did not make
  engine::ObjectRef original;
};

}  // namespace weapons
