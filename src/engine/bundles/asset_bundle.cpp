/*
 * Turns a zip into named objects and fonts that can be created on demand. The constructor unpacks
 * the archive, reads the manifest's names and paths, then decodes all models, pictures and sounds
 * and holds them. Instantiate and LoadFont later look up a name and read its file through _files,
 * which finds files in the unpacked archive.
 */
#include "engine/bundles/asset_bundle.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/graphics/texture.h"
#include "engine/image/photo.h"
#include "engine/media/audio_clip.h"
#include "engine/models/model.h"

namespace kestu::inline engine {
namespace {

// Limits media after decoding, apart from the limit on unpacked files, since a small compressed
// picture can decode to a large one.
constexpr std::size_t kMaxDecodedBytes = 256 << 20;
constexpr int kMaxTextureSide = 2048;
constexpr std::array kSoundExtensions{".mp3", ".wav", ".ogg", ".flac", ".m4a", ".aac"};

}  // namespace

AssetBundle::AssetBundle(std::string_view zip, std::string name)
    : _name(std::move(name)),
      _files(
          [this](const std::string& path) {
              // This captures the bundle itself and looks in the archive at each call, so it sees
              // what Unzip stores after _files is constructed.
              const auto found = _archive.find(path);
              return found == _archive.end() ? std::nullopt : std::optional(found->second);
          },
          Access::Content, _name) {
    // What is wrong in a data file names it already; the rest is said of the bundle, or of the file being decoded.
    std::string where = _name;
    try {
        _archive = Unzip(zip);
        where.clear();
        ReadManifest();
        for (const auto& [path, bytes] : _archive) {
            where = _name + '/' + path;
            DecodeMedia(path, bytes);
        }
    } catch (const std::exception& error) {
        // Whatever standard exception went wrong inside, callers have only BundleError to catch.
        throw BundleError(where.empty() ? error.what() : fmt::format("{}: {}", where, error.what()));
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
            // Any other key is an error, so a misspelt one does not pass unnoticed.
            written.Fail("a manifest has 'mainAsset', 'objects' and 'fonts'");
        }
    }
}

// Chooses the decoder by extension, matching case exactly, so ".PNG" is not decoded. Files of
// other kinds are passed over without an error.
void AssetBundle::DecodeMedia(const std::string& path, const std::string& bytes) {
    // The files remember what they have decoded for as long as it is held.
    const auto keep = [&]<class T>(std::shared_ptr<T> decoded, std::size_t size) {
        _decodedBytes += size;
        if (_decodedBytes > kMaxDecodedBytes) throw BundleError("The bundle's media are too large.");
        // The loader ignores its path and hands over what is already decoded. Holding the result
        // in _decoded keeps it for the bundle's life.
        _decoded.push_back(_files.Shared<T>('/' + path, [&](const std::string&) { return decoded; }));
    };
    const std::string extension = std::filesystem::path(path).extension();
    if (extension == ".glb") {
        const auto model = Model::Decode(bytes);
        keep(model, model->Bytes);
        if (!model->Undrawn.empty())
            LogWarning("{}/{} asks for what is not drawn: {}.", _name, path, fmt::join(model->Undrawn, ", "));
    } else if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
        const auto texture =
            std::make_shared<Texture>(DecodePhoto(bytes, kMaxTextureSide), TextureOptions{.Readable = false});
        // Starting with sizeof makes the product a std::size_t.
        keep(texture, sizeof(Pixel) * texture->Width() * texture->Height());
    } else if (std::ranges::count(kSoundExtensions, extension) > 0) {
        const auto clip = AudioClip::Decode(bytes);
        keep(clip, std::span(clip->Sound).size_bytes());
    }
}

SceneObject* AssetBundle::Instantiate(const std::string& name, SceneObject* parent) {
    const auto found = _objects.find(name);
    return found == _objects.end() ? nullptr : &_files.Instantiate(found->second, parent);
}

std::shared_ptr<Font> AssetBundle::LoadFont(const std::string& name) const {
    const auto found = _fonts.find(name);
    // Each call makes a new Font, and the bundle keeps no reference to it.
    return found == _fonts.end() ? nullptr : std::make_shared<Font>(_files.ReadFile(found->second));
}

}  // namespace kestu::inline engine
