#pragma once

// Behaviour types that register themselves: one line in the type's own source file,
//
//   ENGINE_REGISTER(Spinner);   // registered as "Spinner", with its ENGINE_DESCRIBE
//
// and one call where a program builds its registry, adding every such type linked into it. The
// list only holds how to add each type; the registry stays the program's own.

#include <string_view>

#include "platform/engine/TypeRegistry.h"

namespace engine {

// Adds every type of the program that registered itself, in name order.
void AddRegisteredTypes(TypeRegistry& registry);

namespace detail {

using AddType = void (*)(TypeRegistry&);
// Called while the program starts, before main; returns true.
bool ListType(std::string_view name, AddType add);

}  // namespace detail

}  // namespace engine

// At namespace scope, in the namespace of Type. Static libraries must be linked whole (see
// game_library in cmake/) or an object file holding nothing else that is used would be left out.
#define ENGINE_REGISTER(Type)                                                                \
  [[maybe_unused]] static const bool engineRegistered##Type##_ = ::engine::detail::ListType( \
      #Type, [](::engine::TypeRegistry& registry) { registry.Add<Type>(#Type); })
