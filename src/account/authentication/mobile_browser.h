#pragma once

#include <memory>
#include <optional>

#include "platform/oidc/oidc_client.h"

namespace kestu::account {

/// Shows the provider's pages, and waits until it is told of the reply.
class MobileBrowser : public platform::IBrowser {
public:
    static std::shared_ptr<MobileBrowser> GetPlatformBrowser();

    /// An earlier wait ends as cancelled by the user.
    Task<platform::BrowserResult> InvokeAsync(platform::BrowserOptions options) override;
    /// Ends the wait, if there is one, as cancelled by the user; its waiters resume inside this call.
    void Cancel() { Finish({.Outcome = platform::BrowserResultType::UserCancel}); }
    virtual void Launch(const std::string& url) = 0;
    virtual void Dismiss() {}

    /// Ends the wait, if there is one, as a success; even with an empty reply.
    void OnAuthReply(std::string value);

private:
    void Finish(platform::BrowserResult result);

    std::optional<CompletionSource<platform::BrowserResult>> _task;
};

namespace AndroidChromeCustomTab {

/// Throws if the tab cannot be opened.
void LaunchUrl(const std::string& url);

}  // namespace AndroidChromeCustomTab

class AndroidChromeCustomTabBrowser final : public MobileBrowser {
public:
    void Launch(const std::string& url) override { AndroidChromeCustomTab::LaunchUrl(url); }
};

}  // namespace kestu::account
