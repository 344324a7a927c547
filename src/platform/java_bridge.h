#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/ambient.h"

// The way to what a phone offers only to Java code.

namespace kestu::platform {

/// The application's own Java side, whose static field "currentActivity" leads to its view.
constexpr const char* kPlayerClass = "app.kestu.KestuPlayer";

/// A class, method or field is missing, a value has the wrong type, or the call itself threw.
class JavaError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class JavaObject;

/// Null is Java's null. The object is released with its last reference.
using JavaRef = std::shared_ptr<JavaObject>;
/// A default-constructed one is null, which also stands for void.
using JavaValue = std::variant<JavaRef, bool, int, std::int64_t, float, std::string>;
using JavaArguments = std::vector<JavaValue>;

template <class T>
T JavaCast(JavaValue value) {
    if (!std::holds_alternative<T>(value)) throw JavaError("A Java value has the wrong type.");
    return std::get<T>(std::move(value));
}

/// An object; or a class, whose methods and fields are then the static ones.
class JavaObject {
public:
    virtual ~JavaObject() = default;

    template <class T = JavaRef>
    T Call(const std::string& method, const JavaArguments& arguments = {}) {
        return JavaCast<T>(Invoke(method, arguments));
    }

    template <class T>
    T Get(const std::string& field) {
        return JavaCast<T>(Read(field));
    }

private:
    virtual JavaValue Invoke(const std::string& method, const JavaArguments& arguments) = 0;
    virtual JavaValue Read(const std::string& field) = 0;
};

class JavaBridge : public Ambient<JavaBridge> {
public:
    /// Gets the calls that Java makes on a proxy, on whichever thread makes them.
    using Listener = std::function<JavaValue(const std::string& method, const JavaArguments& arguments)>;

    virtual ~JavaBridge() = default;

    virtual JavaRef FindClass(const std::string& name) = 0;
    virtual JavaRef NewProxy(const std::string& interfaceName, Listener listener) = 0;

    JavaRef New(const std::string& className, const JavaArguments& arguments = {}) {
        return FindClass(className)->Call("<init>", arguments);
    }
};

}  // namespace kestu::platform
