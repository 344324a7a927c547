#include "web/rest/rest_client.h"

#include "account/api/authentication_manager.h"
#include "core/configuration/kestu_configuration.h"
#include "core/managers/app_manager.h"
#include "web/rest/api_request.h"

namespace kestu::web {

using core::AppManager;
using core::ViewRequest;

RestClient::RestClient()
    : _baseUrl(core::KestuConfiguration::Instance().APIUrl()),
      _legacyUrl(core::KestuConfiguration::Instance().LegacyCMSUrl()) {}

Task<bool> RestClient::Delete(std::string requestPath, std::stop_token token) {
    WebRequest request = co_await CreateTavloWebRequest(std::move(requestPath), "DELETE", true);
    co_return (co_await SendApiRequest(std::move(request), token)).Status == 200;
}

Task<WebRequest> RestClient::CreateTavloWebRequest(std::string requestPath, std::string method, bool authorize,
                                                   std::string body) {
    std::optional<std::string> bearer;
    if (authorize) bearer = co_await GetAuthToken();
    WebRequest request = JsonRequest(std::move(method), _baseUrl + requestPath, bearer);
    request.Body = std::move(body);
    Log("<color=teal>Kestu API Request</color>: {} {}", request.Method, request.Url);
    co_return request;
}

Task<WebRequest> RestClient::CreateTavloWebFormRequest(std::string requestPath, WebForm form) {
    const std::string bearer = co_await GetAuthToken();
    WebRequest request = FormRequest(_baseUrl + requestPath, std::move(form), bearer);
    Log("<color=teal>Kestu API Form Request</color>: {} {}", request.Method, request.Url);
    co_return request;
}

Task<WebRequest> RestClient::CreateLegacyTavloWebRequest(std::string requestPath, std::string method) {
    WebRequest request = JsonRequest(std::move(method), _legacyUrl + requestPath);
    Log("<color=teal>Kestu Legacy CMS Request</color>: {} {}", request.Method, request.Url);
    co_return request;
}

Task<std::optional<std::string>> RestClient::SendWebRequest(Task<WebRequest> creation, std::stop_token token) {
    WebRequest request = co_await creation;
    // The user service makes a profile that is missing, so that is no news for the user.
    const bool isProfile = request.Url == _baseUrl + "User/profile";
    try {
        WebReply reply = co_await SendApiRequest(std::move(request), token);
        Log("<color=teal>Kestu API Response</color>: {}, Response Body: {}", reply.Status, reply.Body);
        co_return std::move(reply.Body);
    } catch (const WebRequestError& error) {
        if (error.Status == 401) {
            if (!account::AuthenticationManager::IsTellingOfEndedSession())
                AppManager::SetView(ViewRequest::ConfirmationDialog("Unauthorized",
                                                                    "You don't have permission to view this content.",
                                                                    {nullptr, RequestLogin}, {}, "Login"));
        } else if (error.Status == 404 && !isProfile) {
            AppManager::SetView(
                ViewRequest::ConfirmationDialog("Resource Not Found", "The requested content couldn't be found."));
        } else {
            throw;
        }
    }
    co_return std::nullopt;
}

Task<std::string> RestClient::GetAuthToken() {
    return account::AuthenticationManager::GetAccessTokenAsync();
}

void RestClient::RequestLogin() {
    AppManager::SetView(ViewRequest::Open("LoginWindow"));
}

}  // namespace kestu::web
