#pragma once

#include <string>

#include "engine/base/object.h"

namespace kestu::inline engine {

/// A shared object outside the scene tree, such as a configuration. Its file holds one entry, `Type: {fields}`; it is
/// loaded on first use and owned by the `Resources` that it came from.
class Asset : public Object {
public:
    /// Its file's name, without folder or extension.
    const std::string& Name() const { return _name; }

protected:
    /// After its fields are filled.
    virtual void OnLoad() {}
    virtual void OnUnload() {}

private:
    friend class Resources;

    std::string _name;
};

}  // namespace kestu::inline engine
