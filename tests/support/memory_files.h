#pragma once

#include <map>
#include <string>

#include "engine/data/resources.h"

namespace kestu::test {

/// Data files written in the test itself, by paths such as "page.yaml". Any other comes from the data folder.
class MemoryFiles : public Resources {
public:
    using Files = std::map<std::string, std::string>;

    explicit MemoryFiles(Files files = {}, Access author = Access::Application);

    /// Builds the objects that the YAML describes.
    SceneObject& Build(std::string yaml, SceneObject* parent = nullptr);

private:
    Files _files;
};

}  // namespace kestu::test
