/*
 * Turns YAML text into a DataNode tree in one pass over yaml-cpp's parser events. Open containers
 * wait on a stack; each finished node goes to Add, which hands it to the innermost open container,
 * or makes it the root when none is open. Errors leave as DataError: the builder throws it at a
 * node's line, and ParseYaml converts the parser's own exceptions.
 */
#include "engine/data/data_node.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

namespace kestu::inline engine {
namespace {

constexpr std::size_t kMaxNesting = 64;

/// Builds the tree from the parser's events, so that it can refuse a hostile file before the file costs anything.
class TreeBuilder final : public YAML::EventHandler {
public:
    // _file is declared before _root, so At can already use it here. Text without content brings
    // no node, and this Null root is then the result.
    explicit TreeBuilder(std::string file) : _file(std::make_shared<std::string>(std::move(file))), _root(At({})) {}

    DataNode At(const YAML::Mark& mark, DataNode::Form kind = DataNode::Form::Null) const {
        return {.Kind = kind, .File = _file, .Line = mark.line + 1};
    }
    DataNode TakeRoot() { return std::move(_root); }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Add(At(mark)); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        At(mark).Fail("aliases are not supported; use a template or the theme");
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t, const std::string& text) override {
        DataNode node = At(mark, DataNode::Form::Scalar);
        node.Text = text;
        // yaml-cpp gives a plain, untagged scalar the tag "?". Quoted text therefore counts as
        // Quoted, and so does explicitly tagged text; DataValue leaves a leading `$` alone in
        // both.
        node.Quoted = tag != "?";
        Add(std::move(node));
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        Open(At(mark, DataNode::Form::List));
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        Open(At(mark, DataNode::Form::Map));
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    struct Container {
        DataNode Node;
        std::optional<DataNode> PendingKey;
        std::set<std::string> Keys;
    };

    void Open(DataNode node) {
        // 64 containers may be open at once; the 65th fails before it is stored.
        if (_open.size() == kMaxNesting) node.Fail("nested too deeply");
        _open.push_back({.Node = std::move(node)});
    }

    void Close() {
        DataNode node = std::move(_open.back().Node);
        // Popped before Add runs, so that Add finds the enclosing container on top.
        _open.pop_back();
        Add(std::move(node));
    }

    void Add(DataNode node) {
        if (_open.empty()) {
            _root = std::move(node);
            return;
        }
        auto& [container, pendingKey, keys] = _open.back();
        // A map's nodes arrive as key, value, key, value. For `a: 1`, the first call parks `a` in
        // pendingKey, and the second stores an item with Key `a` and Text `1`.
        if (container.Kind == DataNode::Form::Map && !pendingKey) {
            if (node.Kind != DataNode::Form::Scalar) node.Fail("expected a key");
            if (!keys.insert(node.Text).second) node.Fail(fmt::format("'{}' is given twice", node.Text));
            pendingKey = std::move(node);
            return;
        }
        if (pendingKey) {
            node.Key = std::move(pendingKey->Text);
            node.Line = pendingKey->Line;  // A block starts below its key, and an empty value nowhere.
            pendingKey.reset();
        }
        container.Items.push_back(std::move(node));
    }

    std::shared_ptr<const std::string> _file;
    DataNode _root;
    std::vector<Container> _open;
};

}  // namespace

const DataNode* DataNode::Find(std::string_view key) const {
    const auto found = std::ranges::find(Items, key, &DataNode::Key);
    // Items of a list have an empty Key, so without the check on Kind an empty key would match the
    // first.
    return Kind != Form::Map || found == Items.end() ? nullptr : &*found;
}

void DataNode::Fail(std::string_view problem) const {
    throw DataError(File ? fmt::format("{}:{}: {}", *File, Line, problem) : std::string(problem));
}

DataNode ParseYaml(const std::string& text, std::string file) {
    TreeBuilder builder(std::move(file));
    try {
        std::istringstream stream(text);
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        builder.At(error.mark).Fail(error.msg);
    }
    return builder.TakeRoot();
}

}  // namespace kestu::inline engine
