#include "engine/bundles/asset_bundle.h"

#include "engine/graphics/texture.h"
#include "engine/image/codec.h"

namespace kestu::inline engine {

AssetBundle::AssetBundle(std::string_view zip)
    : _archive(Unzip(zip)),
      _files(
          [this](const std::string& path) {
              const auto found = _archive.find(path);
              return found == _archive.end() ? std::nullopt : std::optional(found->second);
          },
          Access::Content, "bundle") {
    try {
        ReadManifest();
        for (const auto& [path, bytes] : _archive) DecodeMedia('/' + path, bytes);
    } catch (const std::exception& error) {
        throw BundleError(error.what());
    }
}

void AssetBundle::ReadManifest() {
    DataScope scope;
    for (const auto& [key, value, written] : DataValue(_files.Document("manifest"), scope).Entries()) {
        if (key == "mainAsset") {
            _mainAsset = value.Text();
        } else if (key == "objects" || key == "fonts") {
            auto& files = key == "objects" ? _objects : _fonts;
            for (const auto& entry : value.Entries()) files[entry.Key] = entry.Value.Text();
        } else {
            written.Fail("a manifest has 'mainAsset', 'objects' and 'fonts'");
        }
    }
}

void AssetBundle::DecodeMedia(const std::string& path, const std::string& bytes) {
    (void)path;
    (void)bytes;
}

SceneObject* AssetBundle::Instantiate(const std::string& name, SceneObject* parent) {
    const auto found = _objects.find(name);
    return found == _objects.end() ? nullptr : &_files.Instantiate(found->second, parent);
}

std::shared_ptr<Font> AssetBundle::LoadFont(const std::string& name) const {
    const auto found = _fonts.find(name);
    return found == _fonts.end() ? nullptr : std::make_shared<Font>(_files.ReadFile(found->second));
}

}  // namespace kestu::inline engine
