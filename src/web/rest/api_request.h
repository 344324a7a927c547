#pragma once

#include <optional>

#include "engine/http/web_request.h"

namespace kestu::web {

/// With the headers that the Kestu servers expect: the date, the JSON content type and, given a token, the bearer.
WebRequest JsonRequest(std::string method, std::string url, const std::optional<std::string>& token = {});

/// The same for an upload, whose content type is the form's own.
WebRequest FormRequest(std::string url, WebForm form, const std::optional<std::string>& token);

}  // namespace kestu::web
