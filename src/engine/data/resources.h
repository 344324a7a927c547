#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/base/ambient.h"
#include "engine/data/asset.h"
#include "engine/data/data_value.h"
#include "engine/scene/scene_object.h"

namespace kestu::inline engine {

/// A set of data files, and the assets loaded from them. A file is named by its path within the set, such as
/// "/templates/button"; YAML files leave out their extension. No name reaches outside the set.
/// What is wrong inside a file throws DataError; a file that is not there throws std::runtime_error.
class Resources : public Object {
public:
    /// Gets a clean relative path, and returns the file's bytes if there is such a file.
    using Reader = std::function<std::optional<std::string>(const std::string& path)>;

    /// `origin` stands before the paths in messages.
    Resources(Reader reader, Access author, std::string origin);
    ~Resources() override;

    Access Author() const { return _author; }

    std::string ReadFile(std::string_view path) const;
    /// What `decode` makes of a file's bytes, shared by all who ask while any of them holds it.
    template <class T>
    std::shared_ptr<T> Shared(const std::string& path, auto decode) {
        std::weak_ptr<void>& known = _shared[{path, &typeid(T)}];
        std::shared_ptr<T> decoded = std::static_pointer_cast<T>(known.lock());
        if (!decoded) known = decoded = decode(ReadFile(path));
        return decoded;
    }

    bool HasDocument(std::string_view name);
    const DataNode& Document(std::string_view name);
    /// An entry of "/theme", or null.
    const DataNode* ThemeEntry(std::string_view name);

    Asset& LoadAsset(std::string_view name);
    /// Empty if there is no such file, or it holds another type.
    template <class T>
    Ref<T> Load(std::string_view name) {
        return HasDocument(name) ? dynamic_cast<T*>(&LoadAsset(name)) : nullptr;
    }
    /// In the order of loading.
    template <class T>
    std::vector<Ref<T>> LoadedAssets() const {
        std::vector<Ref<T>> found;
        for (const auto& loaded : _assets) {
            if (T* match = dynamic_cast<T*>(loaded.Instance.get())) found.emplace_back(match);
        }
        return found;
    }

    /// Builds the file's objects. If the root is active they are created and enabled inside this call.
    SceneObject& Instantiate(std::string_view name, SceneObject* parent);
    /// Builds the file's objects and throws them away, so that a fault in a template shows when the file that names it
    /// loads. Returns whether the root is, or has a component that is, of the type with that tag.
    bool TryOut(std::string_view name, const char* tag);

private:
    struct LoadedAsset {
        const DataNode* Source;
        std::unique_ptr<Asset> Instance;
    };
    class NestedLoad;

    const DataNode* FindDocument(std::string_view name);

    Reader _reader;
    Access _author;
    std::string _origin;
    std::map<std::string, std::optional<DataNode>, std::less<>> _documents;
    std::map<std::pair<std::string, const std::type_info*>, std::weak_ptr<void>> _shared;
    std::vector<LoadedAsset> _assets;
    std::set<std::pair<const DataNode*, const char*>> _triedOut;
    int _loadDepth = 0;
};

/// The application's own data files.
class DataFolder final : public Resources, public Ambient<DataFolder> {
public:
    /// The first folder that has a file supplies it.
    explicit DataFolder(std::vector<std::filesystem::path> folders);
};

}  // namespace kestu::inline engine
