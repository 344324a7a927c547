/*
 * Loads what a scene needs and builds its areas once that has been settled. `Initialize` gathers
 * the required assets from the widgets, and `Preload` requests them. Results and failures both
 * pass through `Settle`, which has `CompleteIfLoaded` check the four kinds of asset. The first
 * time nothing is outstanding, the progress indicator goes, the areas are created and
 * `SceneLoaded` is raised.
 */
#include "ar/runtime/scene_behaviour.h"

#include "ar/runtime/area_behaviour.h"
#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/data/description.h"
#include "engine/scene/transform.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::ar {
namespace {

using web::DownloadType;

void ForEachWidget(const content::SceneData& document, const auto& visit) {
    for (const auto& area : document.Areas) {
        for (const auto& frame : area->Frames) {
            for (const auto& widget : frame->Widgets) visit(*widget);
        }
    }
}

}  // namespace

void SceneBehaviour::Describe(Description<SceneBehaviour>& type) {
    type.Name("SceneBehaviour");
    type.Field("areaTemplate", &SceneBehaviour::_areaTemplate);
    type.Field("progressIndicator", &SceneBehaviour::_progressIndicator);
}

void SceneBehaviour::OnEnable() {
    // Being enabled again must not add the handlers a second time. If there was no download
    // manager, the next enabling tries again.
    if (_downloads) return;
    _downloads = web::DownloadManager::Instance();
    if (!_downloads) return;
    // Ties one download event to the table for its kind of asset; `T` is deduced from both and so
    // has to match.
    const auto listen = [this]<class T>(Event<std::string, T>& event, Assets<T>& assets) {
        event.Add(this, [this, &assets](const std::string& url, const T& asset) { Settle(assets, url, asset); });
    };
    listen(_downloads->TextureDownloaded, _textures);
    listen(_downloads->AssetBundleDownloaded, _bundles);
    listen(_downloads->FileDownloaded, _files);
    _downloads->DownloadError.Add(this, &SceneBehaviour::DownloadErrorHandler);
}

void SceneBehaviour::OnDestroy() {
    web::AnalyticsMananger::LogEvent(_responseId, "Close");
}

void SceneBehaviour::Initialize(std::string responseId, std::shared_ptr<content::SceneData> sceneData,
                                Ref<KestuTrackableHandler> trackable) {
    _trackable = std::move(trackable);
    _responseId = std::move(responseId);
    _sceneData = std::move(sceneData);
    GetTransform().SetLocalEulerAngles({90, 0, 0});
    // Has to come before `Preload`, which requests just what has been listed here.
    CollectRequiredAssets();
    Preload();
}

Template<WidgetBehaviour> SceneBehaviour::GetWidgetTemplate(content::WidgetType widgetType) {
    return core::KestuConfiguration::Instance().AR()->GetWidgetTemplate(widgetType);
}

void SceneBehaviour::RemapCoordinates() const {
    if (!_sceneData) return;
    const auto remap = [](auto& node) {
        // Swaps y and z in the shared scene data itself, so (1, 2, 3) becomes (1, 3, 2). A second
        // call would undo the first.
        for (Vector3* vector : {&node.Position, &node.Size, &node.Rotation}) std::swap(vector->y, vector->z);
    };
    for (const auto& area : _sceneData->Areas) remap(*area);
    ForEachWidget(*_sceneData, remap);
}

void SceneBehaviour::CollectRequiredAssets() {
    ForEachWidget(*_sceneData, [this](const content::WidgetData& widget) {
        if (widget.AssetBundle) _bundles.Require(widget.AssetBundle->GetPlatformUrl());
        if (widget.Image) _textures.Require(widget.Image->Url);
        if (widget.Video) {
            _files.Require(widget.Video->Url);
            _textures.Require(widget.Video->StartImageUrl);
            _textures.Require(widget.Video->EndImageUrl);
        }
        const auto font = widget.Text ? widget.Text->FontAsset : nullptr;
        // A font without an address for this platform is not required, as there would be nothing
        // to load for it.
        if (!font || font->GetPlatformUrl().value_or("").empty()) return;
        // Fonts are listed by name, unlike the other assets, which go by address. The address is
        // therefore kept aside for `Preload`.
        _fonts.Require(font->Name);
        _fontUrls[font->Name.value_or("")] = *font->GetPlatformUrl();
    });
    Log("Files Required for Scene: {}", _textures.Required.size() + _files.Required.size() + _fonts.Required.size());
}

void SceneBehaviour::Preload() {
    Log("Preloading Assets...");
    // A scene that requires nothing is built right here, since no download would ever report and
    // prompt it.
    CompleteIfLoaded();
    for (const std::string& url : _textures.Required) _downloads->LoadFile(url, DownloadType::Texture);
    for (const std::string& url : _bundles.Required) _downloads->LoadFile(url, DownloadType::AssetBundle);
    for (const std::string& url : _files.Required) _downloads->LoadFile(url, DownloadType::File);
    for (const std::string& name : _fonts.Required) PreloadFont(name, _fontUrls[name]);
}

/// Awaited, because no event tells of a font whose bundle did not come.
Task<> SceneBehaviour::PreloadFont(std::string name, std::string url) {
    // The name and address are parameters taken by value, so the coroutine keeps its own copies
    // across the wait.
    const auto font = co_await _downloads->GetFontAsset(name, url);
    Log("FontAssetDownloadedHandler: {}", name);
    Settle(_fonts, name, font);
}

template <class T>
void SceneBehaviour::Settle(Assets<T>& assets, const std::string& key, T asset) {
    // The download manager's events may concern assets that this scene has not asked for.
    if (!assets.Required.contains(key)) return;
    // Looking up the key creates its entry, so even an empty asset counts as settled. An empty
    // entry can still be filled by a later success, while an asset that has arrived is neither
    // replaced nor cleared.
    if (T& settled = assets.Settled[key]; settled == T()) settled = std::move(asset);
    CompleteIfLoaded();
}

void SceneBehaviour::DownloadErrorHandler(const std::string& url, DownloadType type) {
    // A failure settles the address with an empty asset. Left open, it would keep the whole scene
    // from being built.
    if (type == DownloadType::Texture) Settle(_textures, url, {});
    if (type == DownloadType::AssetBundle) Settle(_bundles, url, {});
    if (type == DownloadType::File) Settle(_files, url, {});
}

void SceneBehaviour::CompleteIfLoaded() {
    if (!_textures.IsComplete() || !_bundles.IsComplete() || !_files.IsComplete() || !_fonts.IsComplete()) return;
    // Further results may still settle after the scene is complete. The flag is set before
    // building starts, so the areas are created just once.
    if (std::exchange(_isBuilt, true)) return;
    _progressIndicator->SetActive(false);
    Log("Preload complete.");
    for (const auto& area : _sceneData->Areas) CreateArea(area);
    SceneLoaded.Raise(this);
}

void SceneBehaviour::CreateArea(const std::shared_ptr<content::AreaData>& data) {
    const Ref<AreaBehaviour> area = _areaTemplate.Instantiate(&Owner());
    area->Owner().SetName(fmt::format("Area {}", _areas.size() + 1));
    // The first page is shown in here, before the handler below is added, so `OnAreaFrameChanged`
    // passes on later changes but not that first one.
    area->Initialize(*data, *this);
    area->FrameChanged.Add(this, [this](const Ref<AreaBehaviour>& changed, const Ref<FrameBehaviour>& frame) {
        OnAreaFrameChanged.Raise(changed, frame);
    });
    _areas.push_back(area);
}

}  // namespace kestu::ar
