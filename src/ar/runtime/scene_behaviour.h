#pragma once

#include <map>
#include <set>
#include <span>

#include "content/api/scene_data.h"
#include "engine/data/template.h"
#include "web/downloads/download_manager.h"

namespace kestu::ar {

class AreaBehaviour;
class FrameBehaviour;
class KestuTrackableHandler;
class WidgetBehaviour;

/// The root of a shown scene. It has all that the document needs downloaded, and then builds the areas, once. What
/// cannot be fetched is left out.
class SceneBehaviour final : public Component {
public:
    static void Describe(Description<SceneBehaviour>& type);

    /// With nothing to download, the areas are built inside this call.
    void Initialize(std::string responseId, std::shared_ptr<content::SceneData> sceneData,
                    Ref<KestuTrackableHandler> trackable);

    const Ref<KestuTrackableHandler>& Trackable() const { return _trackable; }
    /// The trigger's id.
    const std::string& ResponseId() const { return _responseId; }
    std::span<const Ref<AreaBehaviour>> Areas() const { return _areas; }

    // Null or empty for what has not come.
    std::shared_ptr<Texture> GetTexture(const content::NullableText& url) const { return _textures.Find(url); }
    std::shared_ptr<AssetBundle> GetAssetBundle(const content::NullableText& url) const { return _bundles.Find(url); }
    /// Its path in the cache, or else its address.
    std::string GetFile(const content::NullableText& url) const { return _files.Find(url); }
    std::shared_ptr<Font> GetFontAsset(const content::NullableText& assetName) const { return _fonts.Find(assetName); }
    /// No widget needs plain bytes yet, so none are preloaded.
    static std::shared_ptr<const std::string> GetBytes(const content::NullableText& /*url*/) { return nullptr; }

    static Template<WidgetBehaviour> GetWidgetTemplate(content::WidgetType widgetType);

    /// Exchanges y and z in the placement of every area and widget of the document.
    void RemapCoordinates() const;

    Event<Ref<SceneBehaviour>> SceneLoaded;
    Event<Ref<AreaBehaviour>, Ref<FrameBehaviour>> OnAreaFrameChanged;

private:
    template <class T>
    struct Assets {
        void Require(const content::NullableText& key) {
            if (key && !key->empty()) Required.insert(*key);
        }
        T Find(const content::NullableText& key) const {
            const auto found = key ? Settled.find(*key) : Settled.end();
            return found == Settled.end() ? T() : found->second;
        }
        bool IsComplete() const { return Settled.size() >= Required.size(); }

        std::set<std::string> Required;
        /// With nothing for those that failed.
        std::map<std::string, T> Settled;
    };

    void OnEnable() override;
    void OnDestroy() override;

    void CollectRequiredAssets();
    void Preload();
    Task<> PreloadFont(std::string name, std::string url);
    template <class T>
    void Settle(Assets<T>& assets, const std::string& key, T asset);
    void DownloadErrorHandler(const std::string& url, web::DownloadType type);
    void CompleteIfLoaded();
    void CreateArea(const std::shared_ptr<content::AreaData>& data);

    Template<AreaBehaviour> _areaTemplate;
    Ref<SceneObject> _progressIndicator;

    Ref<web::DownloadManager> _downloads;
    Ref<KestuTrackableHandler> _trackable;
    std::string _responseId;
    std::shared_ptr<content::SceneData> _sceneData;
    std::vector<Ref<AreaBehaviour>> _areas;
    Assets<std::shared_ptr<Texture>> _textures;
    Assets<std::shared_ptr<AssetBundle>> _bundles;
    Assets<std::string> _files;
    /// By name.
    Assets<std::shared_ptr<Font>> _fonts;
    std::map<std::string, std::string> _fontUrls;
    bool _isBuilt = false;
};

/// A document with room for the textures that it needs.
struct SceneAssetDatabase {
    explicit SceneAssetDatabase(std::shared_ptr<content::SceneData> sceneData) : SceneData(std::move(sceneData)) {}

    std::shared_ptr<content::SceneData> SceneData;
    std::set<std::string> RequiredTextures;
    std::map<std::string, std::shared_ptr<Texture>> LoadedTextures;
    Event<> PreloadCompleted;
};

}  // namespace kestu::ar
