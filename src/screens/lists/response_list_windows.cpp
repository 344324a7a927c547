#include "screens/lists/response_list_windows.h"

#include "account/api/user_service.h"
#include "content/services/services.h"
#include "core/managers/service_manager.h"

namespace kestu::screens {

using core::ServiceManager;

void ResponseListWindow::Describe(Description<ResponseListWindow>& type) {
    type.Extends<PreviewListWindow>();
    type.Operation("RefreshEntries", &ResponseListWindow::RefreshEntries);
}

Routine ResponseListWindow::AddRows() {
    const auto responses = co_await GetResponses();
    for (const auto& [entry, trigger, scene] : responses)
        AddResponseCell({scene->Name, trigger, entry->DateModified, _entryType}, false, false);
}

Task<std::vector<content::ResponsePreview>> ResponseListWindow::GetResponses() {
    const Entries cached = co_await GetEntries();
    if (!cached) throw std::runtime_error(fmt::format("The user service has no list for {}.", _entryType));
    // The service hands out the very same records until they change, so that an unchanged list costs no request.
    if (*cached == _history) co_return _responses;

    // A snapshot, since the service may change its list while the previews load.
    content::List<content::HistoryEntry> entries = *cached;
    _responses = co_await ServiceManager::GetService<content::IResponseService>()->GetPreviews(entries);
    _history = std::move(entries);
    co_return _responses;
}

Task<ResponseListWindow::Entries> HistoryWindow::GetEntries() {
    return ServiceManager::GetService<account::IUserService>()->GetHistory(50, true);
}

Task<ResponseListWindow::Entries> LikesWindow::GetEntries() {
    return ServiceManager::GetService<account::IUserService>()->GetLikes(true);
}

}  // namespace kestu::screens
