#include "web/rest/api_request.h"

#include "account/api/authentication_manager.h"
#include "engine/base/date_time.h"

namespace kestu::web {
namespace {

constexpr std::string_view kBearer = "Bearer ";

/// Null without one.
std::string* BearerOf(WebRequest& request) {
    for (auto& [name, value] : request.Headers)
        if (name == "authorization" && value.starts_with(kBearer) && value.size() > kBearer.size()) return &value;
    return nullptr;
}

WebRequest WithHeaders(WebRequest request, const std::optional<std::string>& token) {
    request.Headers.emplace_back("date", FormatHttpDate(CurrentDateTime()));
    if (request.Form.empty()) request.Headers.emplace_back("content-type", "application/json");
    if (token) request.Headers.emplace_back("authorization", std::string(kBearer) + *token);
    return request;
}

}  // namespace

WebRequest JsonRequest(std::string method, std::string url, const std::optional<std::string>& token) {
    return WithHeaders({.Method = std::move(method), .Url = std::move(url)}, token);
}

WebRequest FormRequest(std::string url, WebForm form, const std::optional<std::string>& token) {
    return WithHeaders({.Method = "POST", .Url = std::move(url), .Form = std::move(form)}, token);
}

Task<WebReply> SendApiRequest(WebRequest request, std::stop_token token) {
    const std::string* bearer = BearerOf(request);
    if (!bearer) co_return co_await SendWebRequest(std::move(request), token);

    const std::string refused = bearer->substr(kBearer.size());
    WebRequest retry = request;
    std::optional<WebRequestError> refusal;
    try {
        co_return co_await SendWebRequest(std::move(request), token);
    } catch (const WebRequestError& error) {
        if (error.Status != 401) throw;
        refusal = error;
    }
    const std::string renewed = co_await account::AuthenticationManager::RenewRefusedTokenAsync(refused);
    if (renewed.empty()) throw *refusal;
    *BearerOf(retry) = std::string(kBearer) + renewed;
    co_return co_await SendWebRequest(std::move(retry), token);
}

}  // namespace kestu::web
