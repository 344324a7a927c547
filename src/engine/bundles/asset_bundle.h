#pragma once

#include "engine/bundles/archive.h"
#include "engine/data/resources.h"
#include "engine/text/font.h"

namespace kestu::inline engine {

/// A stranger's objects and fonts, in the form that data/README.md describes. It is shared by std::shared_ptr and
/// unloads with its last holder; objects and fonts that were made from it stay.
class AssetBundle {
public:
    /// Unpacks it and decodes its models, pictures and sounds, which is work for another thread. `name`, such as its
    /// address, goes before its files' names in messages. Warns once for each model of what it does not draw. Throws
    /// BundleError.
    explicit AssetBundle(std::string_view zip, std::string name = "bundle");

    /// The name of the object that stands for the whole bundle; empty if there is none.
    const std::string& MainAsset() const { return _mainAsset; }

    /// Null if there is no object of that name. Throws DataError.
    SceneObject* Instantiate(const std::string& name, SceneObject* parent);
    /// Null if there is no font of that name. Throws FontError.
    std::shared_ptr<Font> LoadFont(const std::string& name) const;

private:
    void ReadManifest();
    void DecodeMedia(const std::string& path, const std::string& bytes);

    std::string _name;
    Archive _archive;
    Resources _files;
    std::string _mainAsset;
    std::map<std::string, std::string> _objects, _fonts;
    std::vector<std::shared_ptr<void>> _decoded;
    std::size_t _decodedBytes = 0;
};

}  // namespace kestu::inline engine
