/*
 * Reads values out of parsed nodes and gives names their meaning. The constructor follows `$names`
 * at once, and Items, Entries and Find build nested values through it with the same scope and
 * object, so these are resolved as they are reached. Object paths are looked up only when ObjectAt
 * is called, against what the scope's Objects and Root hold by then.
 */
#include "engine/data/data_value.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/strings.h"
#include "engine/data/resources.h"

namespace kestu::inline engine {
namespace {

constexpr int kMaxIndirections = 16;

}  // namespace

DataValue::DataValue(const DataNode& node, DataScope& scope, SceneObject* self)
    : _node(&node), _scope(&scope), _self(self) {
    // If the theme writes `accent` as `$gold`, hop 0 tries `accent` as a parameter and then in the
    // theme, and hop 1 tries `gold` in the theme alone. Sixteen theme entries may be followed; a
    // seventeenth counts as a loop. A parameter brings its own scope and object along, so names
    // inside an argument keep the meaning they had where it was written.
    for (int hops = 0; !_node->Quoted && _node->Text.starts_with('$'); ++hops) {
        const auto name = std::string_view(_node->Text).substr(1);
        // A theme entry means the same everywhere, so only the first hop may be a parameter.
        if (const auto parameter = scope.Parameters.find(name); hops == 0 && parameter != scope.Parameters.end()) {
            *this = parameter->second;
            return;
        }
        const DataNode* themed = Files().ThemeEntry(name);
        if (!themed) Fail(fmt::format("${} is neither a parameter nor in the theme", name));
        if (hops == kMaxIndirections) Fail(fmt::format("${} stands for itself", name));
        _node = themed;
    }
}

const std::string& DataValue::Text() const {
    if (IsList() || IsMap()) Fail("expected a single value");
    return _node->Text;
}

std::vector<DataValue> DataValue::Items() const {
    if (!IsList() && !IsNull()) return {*this};
    std::vector<DataValue> items;
    items.reserve(_node->Items.size());
    for (const DataNode& item : _node->Items) items.emplace_back(item, *_scope, _self);
    return items;
}

std::vector<DataValue::Entry> DataValue::Entries() const {
    return Entries(0);
}

// `{a: 1, <<: $base}` with `$base` as `{a: 2, b: 3}` gives a, a, b: repeats stay, and the caller
// settles which one counts. The depth limit ends a theme entry that merges itself.
std::vector<DataValue::Entry> DataValue::Entries(int mergeDepth) const {
    if (!IsMap() && !IsNull()) Fail("expected a map of keys and values");
    if (mergeDepth == kMaxIndirections) Fail("the map includes itself");
    std::vector<Entry> entries;
    for (const DataNode& item : _node->Items) {
        const DataValue value(item, *_scope, _self);
        if (item.Key == "<<") {
            for (const Entry& merged : value.Entries(mergeDepth + 1)) entries.push_back(merged);
        } else {
            entries.push_back({item.Key, value, item});
        }
    }
    return entries;
}

std::optional<DataValue> DataValue::Find(std::string_view key) const {
    // Sees only keys written in the map itself, not those merged through "<<".
    if (const DataNode* item = _node->Find(key)) return DataValue(*item, *_scope, _self);
    return std::nullopt;
}

DataValue DataValue::On(SceneObject& self) const {
    DataValue moved = *this;
    moved._self = &self;
    return moved;
}

Resources& DataValue::Files() const {
    if (!_scope->Files) Fail("nothing can be named here");
    return *_scope->Files;
}

SceneObject& DataValue::ObjectAt(std::string_view path) const {
    if (!_scope->Root) Fail("no object can be named here");
    const auto slash = path.find('/');
    SceneObject& first = NearestNamed(path.substr(0, slash));
    SceneObject* found = slash == std::string_view::npos ? &first : FindDescendant(first, path.substr(slash + 1));
    if (!found) Fail(fmt::format("there is no object '{}'", path));
    return *found;
}

SceneObject& DataValue::NearestNamed(std::string_view name) const {
    SceneObject& self = _self ? *_self : *_scope->Root;
    if (name == "self") return self;
    if (name == "root") return *_scope->Root;

    // Climbs from the object outwards, and the first ancestor with a match around it decides.
    // Several matches there are an error, not a choice by order.
    const auto [first, last] = _scope->Objects.equal_range(name);
    for (const SceneObject* around = &self; around; around = around->Parent()) {
        const auto isAround = [&](const auto& named) { return named.second->IsWithin(*around); };
        const auto count = std::count_if(first, last, isAround);
        if (count > 1) Fail(fmt::format("several objects are named '{}'", name));
        if (count == 1) return *std::find_if(first, last, isAround)->second;
    }
    Fail(fmt::format("there is no object '{}'", name));
}

SceneObject* FindDescendant(SceneObject& from, std::string_view path) {
    SceneObject* found = &from;
    for (const std::string_view name : Split(path, '/')) {
        // Searches breadth first, so the shallowest match wins. The queue is walked by index
        // because push_back may move its elements.
        std::vector<SceneObject*> queue{std::exchange(found, nullptr)};
        for (std::size_t next = 0; !found && next < queue.size(); ++next) {
            found = queue[next]->FindChild(name).Get();
            for (SceneObject& child : queue[next]->Children()) queue.push_back(&child);
        }
        if (!found) break;
    }
    return found;
}

}  // namespace kestu::inline engine
