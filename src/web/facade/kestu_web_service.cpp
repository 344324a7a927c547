/*
 * Builds requests to the API and translates their exceptions into errors with a title, a detail
 * and a status. Both builders wait for an access token where one is needed and give a null request
 * when there is none, so whoever takes the request must check for null. OnCreate has to run before
 * them, since it sets the base address that they put in front of each path.
 */
#include "web/facade/kestu_web_service.h"

#include <system_error>

#include "account/api/authentication_manager.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/data/description.h"
#include "web/rest/api_request.h"

namespace kestu::web {
namespace {

/// Without one, it opens the login window; a session that has ended while it waited has nobody left to ask.
Task<std::optional<std::string>> RequireAccessToken() {
    const std::optional<std::string> token = co_await account::AuthenticationManager::GetAccessTokenAsync();
    // Three cases: a token is passed on, no value at all is passed on too, and an empty token
    // opens the login window. The last two look the same to the caller.
    if (!token || !token->empty()) co_return token;
    account::AuthenticationManager::Instance()->ShowLoginWindow();
    co_return std::nullopt;
}

}  // namespace

void KestuWebService::Describe(Description<KestuWebService>& type) {
    type.Name("KestuWebService");
}

void KestuWebService::OnCreate() {
    _apiUrl = core::KestuConfiguration::Instance().APIUrl();
}

// The reply's body is ignored, and the reader answers true whatever it says.
KestuWebService::Answer<bool> KestuWebService::DeleteAsync(std::string requestPath, Token token) {
    return Send<bool>(KestuAPIWebRequestAsync(std::move(requestPath), "DELETE", true), std::move(token),
                      [](std::string_view /*body*/) { return true; });
}

KestuWebService::Creation KestuWebService::KestuAPIWebRequestAsync(std::string requestPath, std::string httpMethod,
                                                                   bool requiresAuthorization, std::string body) {
    Log("Creating {} Request: {}, Auth: {}", httpMethod, requestPath, TrueOrFalse(requiresAuthorization));
    std::optional<std::string> bearer;
    if (requiresAuthorization) {
        bearer = co_await RequireAccessToken();
        if (!bearer) co_return nullptr;
    }

    // The two parts are joined as they stand, so one of them must bring the slash between them.
    // Without authorization the bearer has no value.
    auto request = std::make_shared<WebRequest>(JsonRequest(std::move(httpMethod), _apiUrl + requestPath, bearer));
    // Logged before the body is moved away on the next line.
    Log("Kestu API Request: {} {}{}{}", request->Method, request->Url, body.empty() ? "" : ", Request Body: ", body);
    request->Body = std::move(body);
    co_return request;
}

// Always asks for a token, unlike the plain request, where the caller decides.
KestuWebService::Creation KestuWebService::KestuAPIWebFormRequestAsync(std::string requestPath, WebForm form) {
    const auto bearer = co_await RequireAccessToken();
    if (!bearer) co_return nullptr;

    auto request = std::make_shared<WebRequest>(FormRequest(_apiUrl + requestPath, std::move(form), bearer));
    Log("Kestu API Request: {} {}, Request Form: {} parts", request->Method, request->Url, request->Form.size());
    co_return request;
}

// Finds the kind of failure from the exception's dynamic type, so it must be given the caught
// object itself and not a copy made as std::exception. The first match wins: cancelled, timed out,
// then a failed web request. Anything else keeps the general title and is not logged here.
KestuWebServiceError KestuWebService::GetWebServiceErrorFromException(const std::exception& exception) {
    KestuWebServiceError error{.Title = "Request Error", .Detail = exception.what()};
    const auto* system = dynamic_cast<const std::system_error*>(&exception);
    if (dynamic_cast<const OperationCancelled*>(&exception)) {
        error.Title = "Request Canceled";
        LogError("Request Canceled");
    } else if (system && system->code() == std::errc::timed_out) {
        error.Title = "Request Timeout";
        LogError("Request Timeout");
    } else if (const auto* failure = dynamic_cast<const WebRequestError*>(&exception)) {
        // A protocol failure with status 404 becomes "HTTP Error" with 404; every other kind
        // becomes "Network Error". The status is set in this branch alone.
        error.Title = failure->Kind == WebRequestError::Failure::Protocol ? "HTTP Error" : "Network Error";
        error.Status = static_cast<int>(failure->Status);
        LogError("Request {}. Code:{} Message:{}", error.Title, error.Status, error.Detail);
    }
    return error;
}

}  // namespace kestu::web
