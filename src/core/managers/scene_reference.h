#pragma once

#include <string>

#include "engine/data/read_data.h"

namespace kestu::core {

/// Names a scene by its data file.
struct SceneReference {
    std::string ScenePath;

    operator const std::string&() const { return ScenePath; }

    friend void ReadData(const DataValue& value, SceneReference& out) { out.ScenePath = value.Text(); }
};

}  // namespace kestu::core
