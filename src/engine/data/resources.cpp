#include "engine/data/resources.h"

#include <algorithm>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/object_loader.h"
#include "engine/data/type_registry.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {
namespace {

std::string CleanPath(std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    const auto isOdd = [](std::string_view part) {
        return part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos;
    };
    if (std::ranges::any_of(Split(path, '/'), isOdd)) throw std::runtime_error(fmt::format("'{}' names no file", path));
    return std::string(path);
}

Resources::Reader FolderReader(std::vector<std::filesystem::path> folders) {
    return [folders = std::move(folders)](const std::string& path) -> std::optional<std::string> {
        for (const auto& folder : folders) {
            if (auto bytes = ReadWholeFile(folder / path)) return bytes;
        }
        return std::nullopt;
    };
}

bool IsOrHas(const SceneObject& object, const char* tag) {
    return tag == &typeTag<SceneObject> || std::ranges::any_of(object.Components(), [&](const Component& component) {
               const TypeInfo* type = TypeRegistry::Current().Find(typeid(component));
               return type && std::ranges::count(type->Lineage, tag) > 0;
           });
}

}  // namespace

/// Bounds how deep files may load each other, so that a long chain of them cannot exhaust the stack.
class Resources::NestedLoad {
public:
    explicit NestedLoad(Resources& files) : _depth(files._loadDepth) {
        constexpr int kMaxDepth = 24;
        if (_depth == kMaxDepth) throw std::runtime_error("too many files load each other");
        ++_depth;
    }
    NestedLoad(const NestedLoad&) = delete;
    NestedLoad& operator=(const NestedLoad&) = delete;
    ~NestedLoad() { --_depth; }

private:
    int& _depth;
};

Resources::Resources(Reader reader, Access author, std::string origin)
    : _reader(std::move(reader)), _author(author), _origin(std::move(origin)) {}

Resources::~Resources() {
    for (std::size_t i = _assets.size(); i-- > 0;) Guarded([&] { _assets[i].Instance->OnUnload(); });
}

std::string Resources::ReadFile(std::string_view path) const {
    auto bytes = _reader(CleanPath(path));
    if (!bytes) throw std::runtime_error(fmt::format("there is no file {}/{}", _origin, CleanPath(path)));
    return std::move(*bytes);
}

const DataNode* Resources::FindDocument(std::string_view name) {
    const std::string path = CleanPath(name) + ".yaml";
    auto known = _documents.find(path);
    if (known == _documents.end()) {
        const auto text = _reader(path);
        known =
            _documents.emplace(path, text ? std::optional(ParseYaml(*text, _origin + "/" + path)) : std::nullopt).first;
    }
    const std::optional<DataNode>& document = known->second;
    return document ? &*document : nullptr;
}

bool Resources::HasDocument(std::string_view name) {
    return FindDocument(name) != nullptr;
}

const DataNode& Resources::Document(std::string_view name) {
    const DataNode* document = FindDocument(name);
    if (!document) throw std::runtime_error(fmt::format("there is no file {}/{}.yaml", _origin, CleanPath(name)));
    return *document;
}

const DataNode* Resources::ThemeEntry(std::string_view name) {
    const DataNode* theme = FindDocument("theme");
    return theme ? theme->Find(name) : nullptr;
}

Asset& Resources::LoadAsset(std::string_view name) {
    const DataNode& document = Document(name);
    if (const auto loaded = std::ranges::find(_assets, &document, &LoadedAsset::Source); loaded != _assets.end()) {
        return *loaded->Instance;
    }

    const NestedLoad nested(*this);
    DataScope scope{.Files = this};
    const auto entries = DataValue(document, scope).Entries();
    if (entries.size() != 1) document.Fail("an asset's file holds one entry, 'Type: {fields}'");
    const TypeInfo& type = TypeRegistry::Current().Named(entries[0], _author);
    auto made = DowncastOwned<Asset>(type.Create());
    if (!made) entries[0].Written.Fail(type.Name + " is no asset");

    // Listed before it is filled, because its fields may lead back to it.
    Asset& asset = *_assets.emplace_back(&document, std::move(made)).Instance;
    asset._name = name.substr(name.rfind('/') + 1);
    try {
        type.Fill(dynamic_cast<void*>(&asset), entries[0].Value);
        asset.OnLoad();
    } catch (...) {
        std::erase_if(_assets, [&](const LoadedAsset& each) { return each.Source == &document; });
        throw;
    }
    return asset;
}

SceneObject& Resources::Instantiate(std::string_view name, SceneObject* parent) {
    const LoadedObjects loaded = LoadObjects(*this, Document(name), parent);
    loaded.Root.SetActive(loaded.Active);
    return loaded.Root;
}

bool Resources::TryOut(std::string_view name, const char* tag) {
    // Noted first, because a template's fields may lead back to it.
    const auto [noted, isNew] = _triedOut.emplace(&Document(name), tag);
    if (!isNew) return true;
    try {
        const NestedLoad nested(*this);
        SceneObject& root = LoadObjects(*this, *noted->first, nullptr).Root;
        const bool accepted = IsOrHas(root, tag);
        World::Discard(root);
        if (!accepted) _triedOut.erase(noted);
        return accepted;
    } catch (...) {
        _triedOut.erase(noted);
        throw;
    }
}

DataFolder::DataFolder(std::vector<std::filesystem::path> folders)
    : Resources(FolderReader(std::move(folders)), Access::Application, "data") {}

}  // namespace kestu::inline engine
