#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_node.h"

namespace kestu::inline engine {

class Resources;
class SceneObject;
struct DataScope;

/// A value in a data file together with the place where it was written, which gives `$names` and references their
/// meaning. Valid only while the load that made it runs. Whatever does not fit throws DataError with file and line.
class DataValue {
public:
    struct Entry;

    /// An unquoted `$name` stands for the template's parameter, or else the theme's entry, of that name.
    DataValue(const DataNode& node, DataScope& scope, SceneObject* self = nullptr);

    bool IsNull() const { return _node->Kind == DataNode::Form::Null; }
    bool IsList() const { return _node->Kind == DataNode::Form::List; }
    bool IsMap() const { return _node->Kind == DataNode::Form::Map; }

    const std::string& Text() const;
    /// Null has no items, and a value that is no list is its own one item.
    std::vector<DataValue> Items() const;
    /// Null has no entries. The entries of the map under the key "<<" take that key's place.
    std::vector<Entry> Entries() const;
    std::optional<DataValue> Find(std::string_view key) const;

    /// The object that a path such as "Header/Title" names. Its first name is `self`, `root` or the nearest object of
    /// that name in the same file; each further one is the shallowest such descendant.
    SceneObject& ObjectAt(std::string_view path) const;
    /// The same value, as written on another object.
    DataValue On(SceneObject& self) const;

    /// Where files named by this value are found.
    Resources& Files() const;
    DataScope& Scope() const { return *_scope; }

    [[noreturn]] void Fail(std::string_view problem) const { _node->Fail(problem); }
    /// Runs `step`; a failure that does not name a line yet is blamed on this value.
    decltype(auto) Blame(auto&& step) const {
        try {
            return step();
        } catch (const DataError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }

private:
    std::vector<Entry> Entries(int mergeDepth) const;
    SceneObject& NearestNamed(std::string_view name) const;

    const DataNode* _node;
    DataScope* _scope;
    SceneObject* _self;
};

struct DataValue::Entry {
    const std::string& Key;
    DataValue Value;
    const DataNode& Written;  ///< For blaming the key; the value may stand in another file.
};

/// One use of one file.
struct DataScope {
    Resources* Files = nullptr;  ///< Null for a lone text, which can name nothing.
    std::map<std::string, DataValue, std::less<>> Parameters;
    std::multimap<std::string, SceneObject*, std::less<>> Objects;
    SceneObject* Root = nullptr;
};

/// Follows a path such as "Header/Title", taking the shallowest descendant for each name. Null if there is none.
SceneObject* FindDescendant(SceneObject& from, std::string_view path);

}  // namespace kestu::inline engine
