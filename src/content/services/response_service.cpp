/*
 * Finds the scene behind a trigger, alone or paired with the trigger for a preview. Nothing is
 * cached: the service has its own repositories, so it neither reads nor changes the lists that
 * SceneService and TriggerService keep. Requests within one call run one after another.
 */
#include "content/services/response_service.h"

#include <algorithm>

#include "content/legacy/kestu_legacy_converter.h"
#include "content/repositories/rest_repositories.h"
#include "content/services/resource_service.h"

namespace kestu::content {

ResponseService::ResponseService()
    : _repository(std::make_unique<ResponseRepository>()),
      _sceneRepository(std::make_unique<SceneRepository>()),
      _triggerRepository(std::make_unique<TriggerRepository>()) {}

Task<std::shared_ptr<Scene>> ResponseService::GetResponse(std::string triggerId) {
    return _repository->GetResponse(std::move(triggerId));
}

Task<std::shared_ptr<Scene>> ResponseService::GetLegacyResponse(std::string triggerId, std::string targetId) {
    const auto legacy = co_await _repository->GetLegacyResponse(triggerId, targetId);
    co_return legacy ? KestuLegacyConverter::Convert(*legacy) : nullptr;
}

Task<ResponsePreview> ResponseService::GetPreview(std::string triggerId) {
    ResponsePreview preview;
    // Either part may come back null, and a null trigger does not stop the request for its scene.
    preview.Trigger = co_await _triggerRepository->GetById(triggerId);
    preview.Scene = co_await _sceneRepository->GetByTriggerId(triggerId);
    co_return preview;
}

Task<std::vector<ResponsePreview>> ResponseService::GetPreviews(List<HistoryEntry> entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) ids.push_back(entry->ResponseId);
    // One request covers the triggers of all entries; if it brings no list, the whole call fails.
    const List<Trigger> triggers = co_await RequireList(_triggerRepository->GetMultiple(ids));

    std::vector<ResponsePreview> previews;
    for (const auto& entry : entries) {
        // An entry's ResponseId is a trigger's id. Searching by it makes the order of the answer
        // irrelevant: for entries A, B, C and triggers C, A, the previews are A, C if both have
        // scenes.
        const auto trigger = std::ranges::find(triggers, entry->ResponseId, &Trigger::Id);
        if (trigger == triggers.end()) continue;
        const auto scene = co_await _sceneRepository->GetByTriggerId(entry->ResponseId);
        if (scene) previews.push_back({entry, *trigger, scene});
    }
    co_return previews;
}

}  // namespace kestu::content
