#include "engine/data/type_info.h"

#include <algorithm>

#include <fmt/core.h>

namespace kestu::inline engine {

bool TypeInfo::Operation::Answers(std::string_view name, Access caller) const {
    return Name == name && (caller == Access::Application || OpenTo == Access::Content);
}

bool TypeInfo::Operation::TakesData(std::size_t count) const {
    return Parameters.size() == count && std::ranges::all_of(Parameters, &Parameter::Read);
}

void TypeInfo::Fill(void* instance, const DataValue& fields) const {
    for (const auto& [key, value, written] : fields.Entries()) {
        // From the back, so that a type's own field hides its base's.
        const auto field = std::ranges::find(Fields.rbegin(), Fields.rend(), key, &Field::Name);
        if (field == Fields.rend()) written.Fail(fmt::format("{} has no field '{}'", Name, key));
        value.Blame([&] { field->Assign(instance, value); });
    }
}

void TypeInfo::CallWithText(Object& receiver, std::string_view name, const std::optional<std::string>& text,
                            Access caller) const {
    const auto taking = [&](std::size_t count) {
        const auto found = std::ranges::find_if(
            Operations, [&](const Operation& each) { return each.Answers(name, caller) && each.TakesData(count); });
        return found == Operations.end() ? nullptr : &*found;
    };

    if (text) {
        if (const Operation* unary = taking(1)) {
            const DataNode node{.Kind = DataNode::Form::Scalar, .Text = *text, .Quoted = true};
            DataScope nowhere;
            const std::any argument = unary->Parameters[0].Read(DataValue(node, nowhere));
            return unary->Invoke(receiver, {&argument, 1});
        }
    }
    if (const Operation* nullary = taking(0)) nullary->Invoke(receiver, {});
}

}  // namespace kestu::inline engine
