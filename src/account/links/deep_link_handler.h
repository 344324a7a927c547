#pragma once

#include "account/api/authentication_state.h"
#include "core/managers/singleton_behaviour.h"
#include "platform/links/link_service.h"

namespace kestu::account {

/// Opens the trigger of a link, and makes links to share. Of those that come before the user is in, the first waits.
class DeepLinkHandler final : public core::SingletonBehaviour<DeepLinkHandler> {
public:
    static void Describe(Description<DeepLinkHandler>& type);

    /// Shows the share sheet once the link is made. A failure is only logged.
    Task<> CreateAndShareDeepLink(std::string sceneId, std::string title, std::string imageUrl, std::string triggerId);

    static void LoadTrackable(const std::string& triggerId);
    static void LogContentMetadata(const std::map<std::string, std::string>& metadata);

private:
    void OnCreate() override;
    void CallbackWithBranchUniversalObject(const std::optional<platform::LinkContent>& content,
                                           const platform::LinkProperties& properties, const std::string& error);
    void ProcessBranchLink(const platform::LinkContent& content);
    void OnAuthenticationStateChanged(AuthenticationState state);
    Task<> SetBranchUserSession();
    /// Made as the handler is created, before anything can call in.
    platform::LinkService& Links() { return _links.value(); }  // NOLINT(bugprone-unchecked-optional-access)

    std::optional<platform::LinkService> _links;
    std::optional<platform::LinkContent> _enqueuedBranchObject;
};

}  // namespace kestu::account
