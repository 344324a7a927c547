#pragma once

#include <string>
#include <utility>

#include "engine/base/event.h"

namespace kestu::composer {

/// A record that says which of its properties has changed. No screen uses it.
class Data {
public:
    virtual ~Data() = default;

    /// With the property's name.
    Event<std::string> PropertyChanged;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { SetField(_name, std::move(name), "Name"); }

protected:
    virtual void OnPropertyChanged(const std::string& propertyName) { PropertyChanged.Raise(propertyName); }

    /// False, and silent, if the field has that value already.
    template <class T>
    bool SetField(T& field, T value, const std::string& propertyName) {
        if (field == value) return false;
        field = std::move(value);
        OnPropertyChanged(propertyName);
        return true;
    }

private:
    std::string _name;
};

}  // namespace kestu::composer
