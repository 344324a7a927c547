#include "backend/http/router.h"

#include <algorithm>

namespace kestu::backend {

void Router::Add(std::string_view route, Handler handler) {
    const std::size_t blank = route.find(' ');
    _routes.push_back({std::string(route.substr(0, blank)), SplitPath(LowerCase(std::string(route.substr(blank)))),
                       std::move(handler)});
}

Response Router::Dispatch(Request& request) const {
    const auto matches = [](const std::string& pattern, const std::string& segment) {
        return pattern == "{}" || pattern == LowerCase(segment);
    };
    bool pathIsKnown = false;
    for (const Route& route : _routes) {
        if (!std::ranges::equal(route.Segments, request.Segments, matches)) continue;
        pathIsKnown = true;
        if (route.Method != request.Method) continue;
        if (const auto id = std::ranges::find(route.Segments, "{}"); id != route.Segments.end())
            request.Id = request.Segments[id - route.Segments.begin()];
        return route.Handle(request);
    }
    throw pathIsKnown ? HttpError(405, "This path does not take that method.") : HttpError(404, "No such path.");
}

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
