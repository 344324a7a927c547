/*
 * Turns a visit to the system browser into one awaitable result: InvokeAsync opens the page, and a
 * later OnAuthReply or Cancel settles the wait through Finish. `_task` holds at most one wait at a
 * time.
 */
#include "account/authentication/mobile_browser.h"

#include "engine/base/log.h"
#include "platform/java_bridge.h"

namespace kestu::account {

std::shared_ptr<MobileBrowser> MobileBrowser::GetPlatformBrowser() {
    return std::make_shared<AndroidChromeCustomTabBrowser>();
}

Task<platform::BrowserResult> MobileBrowser::InvokeAsync(platform::BrowserOptions options) {
    Cancel();
    // The wait is set up before Launch, so that a reply finds it however early it comes.
    const auto result = _task.emplace().GetTask();
    Launch(options.StartUrl);
    return result;
}

void MobileBrowser::OnAuthReply(std::string value) {
    Log("MobileBrowser - Auth reply received.");
    Finish({.Response = std::move(value)});
}

void MobileBrowser::Finish(platform::BrowserResult result) {
    // `_task` is emptied first, because waiters resume inside SetResult and may start a new wait
    // there.
    if (const auto pending = std::exchange(_task, std::nullopt)) pending->SetResult(std::move(result));
}

void AndroidChromeCustomTab::LaunchUrl(const std::string& url) {
    using platform::JavaRef;
    auto& java = platform::JavaBridge::Current();
    const auto activity = java.FindClass(platform::kPlayerClass)->Get<JavaRef>("currentActivity");
    const JavaRef intent = java.New("androidx.browser.customtabs.CustomTabsIntent$Builder")->Call("build");
    const JavaRef address = java.FindClass("android.net.Uri")->Call("parse", {url});
    intent->Call("launchUrl", {activity, address});
}

}  // namespace kestu::account
