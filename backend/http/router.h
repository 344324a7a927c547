#pragma once

#include <functional>
#include <set>

#include "backend/http/message.h"

namespace kestu::backend {

/// The threads that a route's handler runs on.
enum class Pool {
    Ordinary,
    /// For handlers that hash a password: as many threads as hashes may run at once, so that a crowd of sign-ins
    /// waits in the queue rather than on a thread that other requests need.
    Hashing,
};

/// Filled before the servers start, then only read.
class Router {
public:
    using Handler = std::function<Response(const Request&)>;

    /// A route reads "GET /api/Scene/{}". Its literal segments match in any case; the first match wins.
    void Add(std::string_view route, Handler handler, Pool pool = Pool::Ordinary);
    /// Throws HttpError, and whatever the handler throws.
    Response Dispatch(Request& request) const;
    /// The pool of the route that would take a request for that method and path.
    Pool PoolOf(const std::string& method, const std::vector<std::string>& segments) const;

private:
    struct Route {
        std::string Method;
        std::vector<std::string> Segments;
        Handler Handle;
        Pool Runs = Pool::Ordinary;
    };

    /// The route that takes the request, or none; those that match its path in any method go in `allowed`.
    const Route* Match(const std::string& method, const std::vector<std::string>& segments,
                       std::set<std::string>& allowed) const;

    std::vector<Route> _routes;
};

/// "/a/b/" gives "a", "b" and "".
std::vector<std::string> SplitPath(std::string_view path);

}  // namespace kestu::backend
