/*
 * Finds the handler for a request by its method and path. Add fills the table, and Match searches
 * it for both PoolOf and Dispatch, so the pool chosen for a request belongs to the route that then
 * serves it. Routes are stored in lower case and compared with lower-cased segments, which makes
 * paths insensitive to case.
 */
#include "backend/http/router.h"

#include <algorithm>
#include <limits>
#include <set>

namespace kestu::backend {

// A route is a method, one blank and a path, as in "GET /help". The path is cut with its blank
// still in front, which SplitPath drops along with anything else before the first slash. A route
// without a blank makes `substr` throw.
void Router::Add(std::string_view route, Handler handler, Pool pool) {
    const std::size_t blank = route.find(' ');
    _routes.push_back({std::string(route.substr(0, blank)), SplitPath(LowerCase(std::string(route.substr(blank)))),
                       std::move(handler), pool});
}

const Router::Route* Router::Match(const std::string& method, const std::vector<std::string>& segments,
                                   std::set<std::string>& allowed) const {
    const auto matches = [](const std::string& pattern, const std::string& segment) {
        return pattern == "{}" || pattern == LowerCase(segment);
    };
    const auto wildcards = [](const Route& route) { return std::ranges::count(route.Segments, "{}"); };
    // Only the routes that match the path most closely count: "Trigger/upload" is no trigger named "upload".
    const Route* handler = nullptr;
    // Starts at the maximum so that the first matching route is always closer.
    std::ptrdiff_t closest = std::numeric_limits<std::ptrdiff_t>::max();
    for (const Route& route : _routes) {
        if (!std::ranges::equal(route.Segments, segments, matches) || wildcards(route) > closest) continue;
        // A closer route discards what looser ones left. Given "GET /trigger/{}" and "POST
        // /trigger/upload", a GET of "/trigger/upload" ends with no handler and only POST allowed,
        // hence 405. Among equally close routes, the first one added for the method wins.
        if (wildcards(route) < closest) {
            closest = wildcards(route);
            handler = nullptr;
            allowed.clear();
        }
        allowed.insert(route.Method);
        if (!handler && route.Method == method) handler = &route;
    }
    return handler;
}

Pool Router::PoolOf(const std::string& method, const std::vector<std::string>& segments) const {
    std::set<std::string> allowed;
    const Route* route = Match(method, segments, allowed);
    // An unmatched request goes to the ordinary pool, where Dispatch turns it into a 404 or 405.
    return route ? route->Runs : Pool::Ordinary;
}

Response Router::Dispatch(Request& request) const {
    std::set<std::string> allowed;
    const Route* handler = Match(request.Method, request.Segments, allowed);
    if (allowed.empty()) throw HttpError(404, "No such path.");
    if (!handler) {
        std::string methods;
        for (const std::string& method : allowed) methods += (methods.empty() ? "" : ", ") + method;
        if (allowed.contains("GET")) methods += ", HEAD";
        throw HttpError(405, "This path does not take that method.", {{"Allow", methods}});
    }
    // Only the first wildcard is passed on, in the letter case of the request. The index is in
    // range because Match requires equal numbers of segments.
    if (const auto id = std::ranges::find(handler->Segments, "{}"); id != handler->Segments.end())
        request.Id = request.Segments[id - handler->Segments.begin()];
    return handler->Handle(request);
}

// Each slash opens a segment, so "/a/" gives "a" and an empty one, "/" gives one empty segment,
// and text without a slash gives none.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    for (const char letter : path) {
        if (letter == '/')
            segments.emplace_back();
        else if (!segments.empty())
            segments.back() += letter;
    }
    return segments;
}

}  // namespace kestu::backend
