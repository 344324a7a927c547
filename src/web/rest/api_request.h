#pragma once

#include <optional>

#include "engine/http/web_request.h"

namespace kestu::web {

/// With the headers that the Kestu servers expect: the date, the JSON content type and, given a token, the bearer.
WebRequest JsonRequest(std::string method, std::string url, const std::optional<std::string>& token = {});

/// The same for an upload, whose content type is the form's own.
WebRequest FormRequest(std::string url, WebForm form, const std::optional<std::string>& token);

/// Sends it. When the API refuses a bearer token that the application held current (401), the request goes once more
/// with the token renewed: a refused request was not carried out, so nothing is done twice. None, and nothing sent
/// again, once the session that it was made in has ended. Throws as SendWebRequest. The request is shared rather than
/// copied, since it may carry a large upload; it must not change until the send has ended.
Task<std::optional<WebReply>> SendApiRequest(std::shared_ptr<WebRequest> request, std::stop_token token);

}  // namespace kestu::web
