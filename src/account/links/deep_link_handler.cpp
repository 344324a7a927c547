/*
 * Opens the trigger that an incoming link names, and makes links to share. A link comes in through
 * CallbackWithBranchUniversalObject and goes on to ProcessBranchLink, which opens it or, while
 * triggers cannot be opened, keeps it in `_enqueuedBranchObject`. Once the authentication state
 * allows it, SetBranchUserSession tells the link service who the user is and sends the waiting
 * link through ProcessBranchLink again.
 */
#include "account/links/deep_link_handler.h"

#include "account/api/user_service.h"
#include "account/links/open_trigger.h"
#include "account/links/share_sheet_window.h"
#include "account/profile/user_cache.h"
#include "ar/api/ar_window_properties.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"

namespace kestu::account {

void DeepLinkHandler::Describe(Description<DeepLinkHandler>& type) {
    type.Name("DeepLinkHandler");
}

void DeepLinkHandler::OnCreate() {
    Log("Deep Link Handler -> Initializing Branch Session.");
    const auto& configuration = core::KestuConfiguration::Instance();
    // `_links` has to be filled before the two callbacks below are registered: both can reach
    // Links(), which throws while it is empty.
    _links.emplace(configuration.LinksUrl());
    if (configuration.IsTestMode()) _links->SetDebug();
    _links->InitSession({this, &DeepLinkHandler::CallbackWithBranchUniversalObject});
    core::Signals::Get<AuthenticationStateSignal>().AddListener({this, &DeepLinkHandler::OnAuthenticationStateChanged});
}

Task<> DeepLinkHandler::CreateAndShareDeepLink(std::string sceneId, std::string title, std::string imageUrl,
                                               std::string triggerId) {
    // The trigger id travels in the metadata under kTriggerIdKey, the key that TriggerIdIn looks
    // up when a link is opened, so both ends must keep to it.
    const platform::LinkContent content{.ContentIndexMode = 1,
                                        .CanonicalIdentifier = sceneId,
                                        .Title = title,
                                        .ContentDescription = "Check out " + title + " in the AR using the Kestu app.",
                                        .ImageUrl = imageUrl,
                                        .CustomMetadata = {{kTriggerIdKey, triggerId}}};
    const platform::LinkProperties properties{
        .Feature = "Sharing",
        .ControlParameters = {{"$desktop_url", core::KestuConfiguration::Instance().WebsiteUrl()}}};
    try {
        const std::string link = co_await Links().CreateLink(content, properties);
        Log("Deep Link Handler -> Shared: {}", link);
        core::AppManager::SetView(core::ViewRequest::Open(
            "ShareSheetWindow", std::make_shared<ShareSheetProperties>("Sharing link: ", link)));
    } catch (const std::exception& error) {
        LogError("Deep Link Handler -> Share Error: {}", error.what());
    }
}

void DeepLinkHandler::LoadTrackable(const std::string& triggerId) {
    Log("Deep Link Handler -> Loading Deep Link Trackable: {}", triggerId);
    ar::OpenInAR(triggerId, "Deep Link");
}

void DeepLinkHandler::LogContentMetadata(const std::map<std::string, std::string>& metadata) {
    std::string entries;
    for (const auto& [key, value] : metadata) entries += fmt::format("[{}] {}\n", key, value);
    Log("Branch Link Metadata: {}", entries);
}

void DeepLinkHandler::CallbackWithBranchUniversalObject(const std::optional<platform::LinkContent>& content,
                                                        const platform::LinkProperties& properties,
                                                        const std::string& error) {
    if (!error.empty()) return LogError("Deep Link Handler -> Branch Error: {}", error);
    // Neither an error nor content means that there is no link to open.
    if (!content) return;
    Log("Deep Link Handler -> {}", content->ToJson());
    Log("Deep Link Handler -> {}", properties.ToJson());
    ProcessBranchLink(*content);
}

void DeepLinkHandler::ProcessBranchLink(const platform::LinkContent& content) {
    Log("Deep Link Handler -> Processing Branch Link");
    // Without metadata there can be no trigger, so such a link is neither registered as a view nor
    // allowed to take the one waiting place.
    if (content.CustomMetadata.empty()) return;
    if (CanOpenTriggers()) {
        // The view is registered even if the metadata turns out to name no trigger.
        Links().RegisterView(content);
        if (const std::string triggerId = TriggerIdIn(content.CustomMetadata); !triggerId.empty())
            LoadTrackable(triggerId);
    } else if (!_enqueuedBranchObject) {
        Log("Deep Link Handler -> User not authenticated, enqueuing link...");
        // Stored as a copy, since `content` is only a reference to the caller's object. If links A
        // and B arrive before sign-in, A is kept here and B is dropped.
        _enqueuedBranchObject = content;
    }
}

void DeepLinkHandler::OnAuthenticationStateChanged(AuthenticationState state) {
    Log("Deep Link Handler -> On Authentication State Changed: {}", EnumName(state));
    if (CanOpenTriggers()) {
        // The listener does not wait for this: the profile is fetched asynchronously, and the
        // state may change before it arrives.
        SetBranchUserSession();
    } else {
        // A link that is still waiting is kept through this and opens after the next sign-in.
        Links().ResetIdentity();
    }
}

Task<> DeepLinkHandler::SetBranchUserSession() {
    Log("Deep Link Handler -> Start Branch Session");
    const auto profile = co_await core::ServiceManager::GetService<IUserService>()->GetProfile(true);
    // The listener may already have reset the identity by now, and going on would set it again for
    // a user who has left.
    if (!CanOpenTriggers()) co_return;  // Signed out again meanwhile.
    // This comes before the waiting link is processed, so that its view is registered under the
    // right user. Without a profile, the guest id stands in.
    Links().SetIdentity(profile ? profile->UserId : GuestId());
    // The place is emptied before the link is processed, so that a second run of this method
    // cannot open it again.
    if (const auto waiting = std::exchange(_enqueuedBranchObject, std::nullopt)) {
        Log("Deep Link Handler -> Processing Enqueued Link");
        ProcessBranchLink(*waiting);
    }
}

}  // namespace kestu::account
