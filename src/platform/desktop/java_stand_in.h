/*
 * Builds Java-like objects from two maps, one of callable methods and one of field values, in
 * which calls and reads are looked up by name. Both tables are public, so a lambda can change its
 * object after Make. A name has one entry, hence no overloads, and a missing name throws
 * JavaError.
 */
#pragma once

#include <map>

#include "platform/java_bridge.h"

namespace kestu::platform {

/// An object made of the methods and fields that it is given.
class StandIn final : public JavaObject {
public:
    using Methods = std::map<std::string, std::function<JavaValue(const JavaArguments&)>>;
    using Fields = std::map<std::string, JavaValue>;

    static std::shared_ptr<StandIn> Make(Methods methods, Fields fields = {}) {
        auto object = std::make_shared<StandIn>();
        object->MethodTable = std::move(methods);
        object->FieldTable = std::move(fields);
        return object;
    }

    // The cast turns null into null, so an empty reference and a foreign class end in the same
    // error. The result owns nothing, and is valid only while something else holds the object.
    static StandIn& Of(const JavaValue& value) {
        auto* object = dynamic_cast<StandIn*>(JavaCast<JavaRef>(value).get());
        if (!object) throw JavaError("A Java object is null or of the wrong class.");
        return *object;
    }

    Methods MethodTable;
    Fields FieldTable;

private:
    static auto& Member(auto& table, const std::string& name) {
        const auto found = table.find(name);
        if (found == table.end()) throw JavaError("The Java object has no member " + name + ".");
        return found->second;
    }

    JavaValue Invoke(const std::string& method, const JavaArguments& arguments) override {
        return Member(MethodTable, method)(arguments);
    }
    JavaValue Read(const std::string& field) override { return Member(FieldTable, field); }
};

}  // namespace kestu::platform
