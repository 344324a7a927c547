#include "web/rest/api_request.h"

#include "engine/base/date_time.h"

namespace kestu::web {
namespace {

WebRequest WithHeaders(WebRequest request, const std::optional<std::string>& token) {
    request.Headers.emplace_back("date", FormatHttpDate(CurrentDateTime()));
    if (request.Form.empty()) request.Headers.emplace_back("content-type", "application/json");
    if (token) request.Headers.emplace_back("authorization", "Bearer " + *token);
    return request;
}

}  // namespace

WebRequest JsonRequest(std::string method, std::string url, const std::optional<std::string>& token) {
    return WithHeaders({.Method = std::move(method), .Url = std::move(url)}, token);
}

WebRequest FormRequest(std::string url, WebForm form, const std::optional<std::string>& token) {
    return WithHeaders({.Method = "POST", .Url = std::move(url), .Form = std::move(form)}, token);
}

}  // namespace kestu::web
