#pragma once

#include "engine/data/type_registry.h"

namespace kestu::app {

// Each lets data files name one subsystem's components and assets.
void RegisterCoreTypes(TypeRegistry& types);
void RegisterUiTypes(TypeRegistry& types);
void RegisterWebAndContentTypes(TypeRegistry& types);
void RegisterAccountTypes(TypeRegistry& types);
void RegisterArTypes(TypeRegistry& types);
void RegisterScreensTypes(TypeRegistry& types);
void RegisterComposerTypes(TypeRegistry& types);

}  // namespace kestu::app
