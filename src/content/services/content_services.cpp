/*
 * Adds, reads, changes and removes scenes, triggers, content and campaigns through their
 * repositories. Pictures are encoded in the background before their upload, and list reads go
 * through RequireList, so the caller gets a list or an exception. Scene and trigger changes pass
 * through KeepCacheInStep, which edits a loaded cache only after the repository has answered. A
 * service has to outlive its tasks, since several of them use its members again after a wait.
 */
#include "content/services/content_services.h"

#include <algorithm>

#include "content/repositories/rest_repositories.h"
#include "core/utilities/texture_utilities.h"
#include "engine/base/files.h"
#include "engine/image/photo.h"
#include "engine/tasks/background.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::content {
namespace {

using web::AnalyticsMananger;

// Puts the local time as fourteen digits, from year down to second, between prefix and extension.
std::string StampedName(const char* prefix, const char* extension) {
    return prefix + FormatLocalDate(CurrentDateTime(), "%Y%m%d%H%M%S") + extension;
}

// This is no coroutine, so a null texture throws at the call itself, before there is a task.
Task<std::string> Encode(const std::shared_ptr<Texture>& texture, ImageFormat format, std::stop_token token) {
    if (!texture) throw std::invalid_argument("The texture is missing.");
    // The capture reads the pixels here, before the background work starts, so the worker never
    // touches the texture.
    return RunInBackground(
        [pixels = core::TextureUtilities::GetReadableTexture(texture)->Pixels(), format] {
            // JPEG has no alpha channel, so the pixels are first laid on white; PNG takes them as
            // they are.
            return format == ImageFormat::Png ? EncodePng(pixels) : EncodeJpeg(LaidOnWhite(pixels));
        },
        std::move(token));
}

}  // namespace

SceneService::SceneService() : SceneService(std::make_unique<SceneRepository>()) {}

Task<std::shared_ptr<Scene>> SceneService::Add(std::shared_ptr<Scene> scene, std::stop_token token) {
    // A null answer leaves both the cache and analytics alone, and so does an exception, which
    // ends the coroutine here.
    const auto added = co_await KeepCacheInStep(_repository->Add(scene, token), PutFirst);
    if (added) AnalyticsMananger::LogEvent(added->TriggerId, "Created");
    co_return added;
}

Task<std::shared_ptr<Scene>> SceneService::GetByTriggerId(std::string id) {
    return _repository->GetByTriggerId(std::move(id));
}

Task<List<Scene>> SceneService::GetByCampaignId(std::string id) {
    return RequireList(_repository->GetByCampaignId(std::move(id)));
}

Task<std::shared_ptr<Scene>> SceneService::Update(std::shared_ptr<Scene> scene) {
    // The old entry is matched by id, as the answer may be another object, and the new one goes to
    // the front: updating B in A, B, C gives B, A, C. A scene that the cache did not hold is added
    // too.
    const auto updated = co_await KeepCacheInStep(_repository->Update(scene, {}), [](auto& cache, const auto& answer) {
        std::erase_if(cache, [&](const auto& cached) { return cached->Id == answer->Id; });
        PutFirst(cache, answer);
    });
    if (updated) AnalyticsMananger::LogEvent(updated->TriggerId, "Edited");
    co_return updated;
}

Task<bool> SceneService::Remove(std::shared_ptr<Scene> scene) {
    const bool removed = co_await KeepCacheInStep(_repository->Remove(scene), [scene](auto& cache, bool) {
        const auto cached = std::ranges::find(cache, scene->Id, &Scene::Id);
        if (cached != cache.end()) cache.erase(cached);
    });
    if (removed) AnalyticsMananger::LogEvent(scene->TriggerId, "Deleted");
    co_return removed;
}

TriggerService::TriggerService() : TriggerService(std::make_unique<TriggerRepository>()) {}

Task<std::shared_ptr<Trigger>> TriggerService::Add(std::shared_ptr<Texture> texture, std::stop_token token) {
    // Taken before the encoding, so the stamp tells when the add began, not when the upload did.
    const std::string name = StampedName("trigger_", ".jpg");
    std::string jpeg = co_await Encode(texture, ImageFormat::Jpeg, token);
    co_return co_await KeepCacheInStep(_repository->Upload(name, std::move(jpeg), {}, token), PutFirst);
}

Task<List<Trigger>> TriggerService::GetDuplicates(std::shared_ptr<Trigger> trigger) {
    return RequireList(_repository->GetDuplicates(std::move(trigger)));
}

Task<std::shared_ptr<Trigger>> TriggerService::Update(std::shared_ptr<Trigger> trigger) {
    // The lambda holds the trigger itself, since this function is no coroutine and its parameter
    // is gone once it returns. Unlike an updated scene, the answer keeps the old place in the
    // list.
    return KeepCacheInStep(_repository->Update(trigger, {}), [trigger](auto& cache, const auto& answer) {
        std::ranges::replace(cache, trigger, answer);
    });
}

Task<bool> TriggerService::Remove(std::shared_ptr<Trigger> trigger) {
    return KeepCacheInStep(_repository->Remove(trigger), [trigger](auto& cache, bool) { std::erase(cache, trigger); });
}

ContentService::ContentService() : ContentService(std::make_unique<ContentRepository>()) {}

Task<std::shared_ptr<Content>> ContentService::Add(std::string fileName, std::string fileData, std::string mimeType,
                                                   std::string base64Thumbnail, std::stop_token token) {
    return _repository->Upload(std::move(fileName), std::move(fileData), std::move(mimeType),
                               std::move(base64Thumbnail), std::move(token));
}

Task<std::shared_ptr<Content>> ContentService::AddImage(std::shared_ptr<Texture> texture, bool preserveAlpha,
                                                        std::string base64Thumbnail, std::stop_token token) {
    // The same flag picks the format here and the extension and MIME type below, and the three
    // have to agree.
    std::string bytes = co_await Encode(texture, preserveAlpha ? ImageFormat::Png : ImageFormat::Jpeg, token);
    if (base64Thumbnail.empty()) base64Thumbnail = core::TextureUtilities::CreateBase64Thumbnail(texture, 256);
    co_return co_await Add(StampedName("content_", preserveAlpha ? ".png" : ".jpg"), std::move(bytes),
                           preserveAlpha ? "image/png" : "image/jpeg", std::move(base64Thumbnail), token);
}

Task<std::shared_ptr<Content>> ContentService::AddVideo(std::filesystem::path filePath, std::string base64Thumbnail,
                                                        std::stop_token token) {
    // The lambda copies the path because the error text and the upload name below still need it.
    auto bytes = co_await RunInBackground([filePath] { return ReadWholeFile(filePath); }, token);
    if (!bytes) throw std::runtime_error(filePath.string() + " cannot be read.");
    // Only the last part of the path is sent, so clips/a.mp4 goes up as a.mp4. An empty thumbnail
    // is passed on as it is.
    co_return co_await Add(filePath.filename(), std::move(*bytes), "video/mp4", std::move(base64Thumbnail), token);
}

Task<List<Content>> ContentService::GetAll() {
    return RequireList(_repository->GetAll());
}

Task<List<Content>> ContentService::GetBySceneId(std::string id) {
    return RequireList(_repository->GetBySceneId(std::move(id)));
}

Task<List<Content>> ContentService::GetByType(ContentType contentType) {
    return RequireList(_repository->GetByType(contentType));
}

CampaignService::CampaignService() : CampaignService(std::make_unique<CampaignRepository>()) {}

Task<std::shared_ptr<Campaign>> CampaignService::Add(std::shared_ptr<Campaign> campaign, std::stop_token token) {
    return _repository->Add(std::move(campaign), std::move(token));
}

Task<List<Campaign>> CampaignService::GetAll() {
    return RequireList(_repository->GetAll());
}

}  // namespace kestu::content
