/*
 * Changes one random value of a JSON document, so that what reads it meets odd but mostly
 * well-typed input. Collect lists pointers to the values, and Spoil picks one and alters it in
 * place.
 */
#include "robustness/chance.h"

#include <vector>

namespace kestu::test {
namespace {

using Json = nlohmann::ordered_json;

void Collect(Json& value, std::vector<Json*>& values, int depth = 0) {
    values.push_back(&value);
    // A value at depth 33 is still listed, but not what it holds, which bounds the recursion.
    if (!value.is_structured() || depth > 32) return;
    for (Json& inner : value) Collect(inner, values, depth + 1);
}

}  // namespace

void Chance::Spoil(Json& document) {
    static const Json numbers = Json::parse(
        "[0, 1, -1, 2, 3, 7, 0.001, 1e-30, 255, 65536, 2147483647, -2147483648,"
        " 4294967296, 1e9, -1e9, 3e38, -3e38, 1e300]");
    static const Json others = Json::parse(R"([null, true, false, "", "0", "-1", "99999999999", "../x", "\u0000\u202e",
                                               "file:///etc/passwd", "Destroy", "SetActive,false", [], {}, [null], [{}]])");
    std::vector<Json*> values;
    Collect(document, values);
    Json& value = *Among(values);

    // Mostly the type stays, or the reader would refuse nearly everything at the door.
    if (OneIn(4)) {
        value = Among(others);
    } else if (value.is_number()) {
        value = Among(numbers);
    } else if (value.is_boolean()) {
        value = !value.get<bool>();
    } else if (value.is_array() && !value.empty() && OneIn(2)) {
        // Copied first, because growing the array may move the element being added.
        value.push_back(Json(Among(value)));
    } else if (value.is_structured() && !value.empty()) {
        value.erase(std::next(value.begin(), static_cast<std::ptrdiff_t>(Below(value.size()))));
    } else {
        // The chosen value itself stays in the list, so Among has something to pick. If it is the
        // only one of its type, the document does not change.
        std::erase_if(values, [&](const Json* other) { return other->type() != value.type(); });
        value = Json(*Among(values));
    }
}

}  // namespace kestu::test
