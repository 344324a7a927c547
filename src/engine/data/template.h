#pragma once

#include "engine/data/read_data.h"
#include "engine/data/resources.h"

namespace kestu::inline engine {

/// A data file to make copies of, whose root is a T: a `SceneObject`, or a component on it. As a data field it is the
/// file's name, and the file is checked when the field is read. Only `Instantiate` needs T to be complete.
template <class T = SceneObject>
class Template {
public:
    Template() = default;
    Template(Resources& files, std::string name) : _files(&files), _name(std::move(name)) {}

    explicit operator bool() const { return static_cast<bool>(_files); }

    /// If the copy is active it is created and enabled inside this call.
    Ref<T> Instantiate(SceneObject* parent = nullptr) const { return RootOf(_files->Instantiate(_name, parent)); }

    friend void ReadData(const DataValue& value, Template& out) {
        out = {};
        if (value.IsNull()) return;
        if (!value.Files().TryOut(value.Text(), &typeTag<T>)) detail::FailAsNotA(value, typeid(T*));
        out = {value.Files(), value.Text()};
    }

private:
    static T* RootOf(SceneObject& root) {
        if constexpr (std::same_as<T, SceneObject>) {
            return &root;
        } else {
            return root.FindComponent<T>();
        }
    }

    Ref<Resources> _files;
    std::string _name;
};

}  // namespace kestu::inline engine
