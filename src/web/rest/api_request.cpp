/*
 * Puts the headers on requests and sends them, renewing a refused token once. Both builders go
 * through WithHeaders; SendApiRequest later looks up the bearer header written there, takes the
 * refused token from it and writes the renewed one in its place.
 */
#include "web/rest/api_request.h"

#include "account/api/authentication_manager.h"
#include "engine/base/date_time.h"

namespace kestu::web {
namespace {

constexpr std::string_view kBearer = "Bearer ";

/// Null without one.
std::string* BearerOf(WebRequest& request) {
    // The name has to match in lower case, as WithHeaders writes it. A bare "Bearer " with no
    // token behind it does not count.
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

Task<std::optional<WebReply>> SendApiRequest(std::shared_ptr<WebRequest> kept, std::stop_token token) {
    if (!BearerOf(*kept)) co_return co_await SendWebRequest(std::shared_ptr<const WebRequest>(kept), token);

    // Read before the first wait, so that the renewal is tied to the session in which the send
    // began and not to a later one.
    const int session = account::AuthenticationManager::Session();
    const std::string refused = BearerOf(*kept)->substr(kBearer.size());
    // Carries the error out of the handler, since co_await is not allowed inside a catch block.
    std::optional<WebRequestError> refusal;
    try {
        co_return co_await SendWebRequest(std::shared_ptr<const WebRequest>(kept), token);
    } catch (const WebRequestError& error) {
        if (error.Status != 401) throw;
        refusal = error;
    }
    const auto renewed = co_await account::AuthenticationManager::RenewRefusedTokenAsync(refused, session);
    if (!renewed) co_return std::nullopt;
    // An empty string, unlike none, hands the first 401 to the caller.
    if (renewed->empty()) throw *refusal;
    *BearerOf(*kept) = std::string(kBearer) + *renewed;
    try {
        co_return co_await SendWebRequest(std::shared_ptr<const WebRequest>(kept), token);
    } catch (const WebRequestError& error) {
        if (error.Status == 401) account::AuthenticationManager::OnRenewedTokenRefused(session);
        throw;
    }
}

}  // namespace kestu::web
