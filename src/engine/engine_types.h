#pragma once

namespace kestu::inline engine {

class TypeRegistry;

/// Lets data files name the engine's own components.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace kestu::inline engine
