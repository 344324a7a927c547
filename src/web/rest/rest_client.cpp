/*
 * Builds requests for the web API and the legacy content server, sends them and turns some
 * failures into dialogs. A Create method waits for a token where one is needed and yields the
 * request, or null without a token. SendWebRequest awaits that, sends it through SendApiRequest
 * and returns the body for decoding. Delete takes a shorter way that shows no dialog.
 */
#include "web/rest/rest_client.h"

#include "account/api/authentication_manager.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "engine/base/statics.h"
#include "ui/dialogs/confirmation_dialog_window.h"
#include "web/rest/api_request.h"

namespace kestu::web {

using core::AppManager;
using core::ViewRequest;

namespace {

/// The one on the screen, if it is.
struct UnauthorizedNotice {
    // Nothing here clears it when the dialog closes, so a record alone does not mean that the
    // dialog is showing.
    std::shared_ptr<ui::ConfirmationDialogWindowProperties> Record;
};

}  // namespace

// Both addresses are copied once, so a later change of the configuration does not reach a client
// that already exists.
RestClient::RestClient()
    : _baseUrl(core::KestuConfiguration::Instance().APIUrl()),
      _legacyUrl(core::KestuConfiguration::Instance().LegacyCMSUrl()) {}

Task<bool> RestClient::Delete(std::string requestPath, std::stop_token token) {
    const auto request = co_await CreateTavloWebRequest(std::move(requestPath), "DELETE", true);
    if (!request) co_return false;
    const auto reply = co_await SendApiRequest(request, token);
    // Any other status, even a 204, gives false, as does a session that has ended. What
    // SendApiRequest throws passes through.
    co_return reply && reply->Status == 200;
}

RestClient::Creation RestClient::CreateTavloWebRequest(std::string requestPath, std::string method, bool authorize,
                                                       std::string body) {
    std::optional<std::string> bearer;
    // The token is fetched only if authorize is set. Otherwise bearer stays empty and no
    // authorization header is added.
    if (authorize && !(bearer = co_await GetAuthToken())) co_return nullptr;
    // Nothing is put between the two parts, and paths such as "User/profile" start without a
    // slash, so the base address has to end with one.
    auto request = std::make_shared<WebRequest>(JsonRequest(std::move(method), _baseUrl + requestPath, bearer));
    request->Body = std::move(body);
    Log("<color=teal>Kestu API Request</color>: {} {}", request->Method, request->Url);
    co_return request;
}

RestClient::Creation RestClient::CreateTavloWebFormRequest(std::string requestPath, WebForm form) {
    const std::optional<std::string> bearer = co_await GetAuthToken();
    if (!bearer) co_return nullptr;
    auto request = std::make_shared<WebRequest>(FormRequest(_baseUrl + requestPath, std::move(form), bearer));
    Log("<color=teal>Kestu API Form Request</color>: {} {}", request->Method, request->Url);
    co_return request;
}

// Awaits nothing, and is a task only to fit SendWebRequest. Without a bearer, a 401 leads to no
// renewal.
RestClient::Creation RestClient::CreateLegacyTavloWebRequest(std::string requestPath, std::string method) {
    auto request = std::make_shared<WebRequest>(JsonRequest(std::move(method), _legacyUrl + requestPath));
    Log("<color=teal>Kestu Legacy CMS Request</color>: {} {}", request->Method, request->Url);
    co_return request;
}

Task<std::optional<std::string>> RestClient::SendWebRequest(Creation creation, std::stop_token token) {
    const std::shared_ptr<WebRequest> request = co_await creation;
    if (!request) co_return std::nullopt;
    // The user service makes a profile that is missing, so that is no news for the user.
    const bool isProfile = request->Url == _baseUrl + "User/profile";
    try {
        std::optional<WebReply> reply = co_await SendApiRequest(request, token);
        if (!reply) co_return std::nullopt;
        Log("<color=teal>Kestu API Response</color>: {}, Response Body: {}", reply->Status, reply->Body);
        co_return std::move(reply->Body);
    } catch (const WebRequestError& error) {
        // By now a renewal has been tried, unless the request carried no token.
        if (error.Status == 401) {
            ShowUnauthorized();
        } else if (error.Status == 404 && !isProfile) {
            AppManager::SetView(
                ViewRequest::ConfirmationDialog("Resource Not Found", "The requested content couldn't be found."));
        } else {
            throw;
        }
    }
    co_return std::nullopt;
}

Task<std::optional<std::string>> RestClient::GetAuthToken() {
    return account::AuthenticationManager::GetAccessTokenAsync();
}

// Once for a burst of refusals; and not at all while the user hears that the session has ended, which says as much.
void RestClient::ShowUnauthorized() {
    // A reference, so that the assignment below updates the shared record.
    auto& notice = Statics::Get<UnauthorizedNotice>().Record;
    if (account::AuthenticationManager::IsTellingOfEndedSession() || ui::ConfirmationDialogWindow::Shows(notice))
        return;
    // Stored before it is shown, so that the next refusal can recognise this dialog.
    notice = std::make_shared<ui::ConfirmationDialogWindowProperties>(
        "Unauthorized", "You don't have permission to view this content.", Callback<>{nullptr, RequestLogin}, "Login");
    AppManager::SetView(ViewRequest::ConfirmationDialog(notice));
}

void RestClient::RequestLogin() {
    AppManager::SetView(ViewRequest::Open("LoginWindow"));
}

}  // namespace kestu::web
