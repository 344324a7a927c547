#pragma once

#include <functional>

#include "backend/http/message.h"

namespace kestu::backend {

/// Filled before the servers start, then only read.
class Router {
public:
    using Handler = std::function<Response(const Request&)>;

    /// A route reads "GET /api/Scene/{}". Its literal segments match in any case; the first match wins.
    void Add(std::string_view route, Handler handler);
    /// Throws HttpError, and whatever the handler throws.
    Response Dispatch(Request& request) const;

private:
    struct Route {
        std::string Method;
        std::vector<std::string> Segments;
        Handler Handle;
    };

    std::vector<Route> _routes;
};

/// "/a/b/" gives "a", "b" and "".
std::vector<std::string> SplitPath(std::string_view path);

}  // namespace kestu::backend
