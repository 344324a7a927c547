#pragma once

#include "engine/data/data_node.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

class Resources;

struct LoadedObjects {
    SceneObject& Root;  ///< Inactive, so that none of its components has been created yet.
    bool Active;        ///< What the file asks for.
};

/// Builds the tree of objects that a document describes; data/README.md explains the form. Throws DataError, and then
/// leaves nothing behind.
LoadedObjects LoadObjects(Resources& files, const DataNode& document, SceneObject* parent);

/// Null, and the object destroyed, unless it is a T.
template <class T>
std::unique_ptr<T> DowncastOwned(std::unique_ptr<Object> object) {
    if (!dynamic_cast<T*>(object.get())) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

}  // namespace kestu::inline engine
