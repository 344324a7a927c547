/*
 * Holds what a paged listing is asked with and what comes back, and ties the reply's fields to
 * their JSON names.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "engine/base/log.h"

namespace kestu::web {

struct PaginationParams {
    // Adds no leading question mark and puts OrderByField in as it stands. The defaults give
    // "PageIndex=0&PageSize=500&OrderByField=DateModified&Ascending=" and then the flag.
    std::string AsQueryString() const {
        return "PageIndex=" + std::to_string(PageIndex) + "&PageSize=" + std::to_string(PageSize) +
               "&OrderByField=" + OrderByField + "&Ascending=" + TrueOrFalse(Ascending);
    }

    int PageIndex = 0;
    int PageSize = 500;
    std::string OrderByField = "DateModified";
    bool Ascending = false;
};

template <class T>
struct PaginationResults {
    int PageIndex = 0;
    int PageSize = 0;
    int Count = 0;
    std::vector<std::shared_ptr<T>> Entries;
};

}  // namespace kestu::web

namespace kestu::core {

// Entries is called "results" in the JSON, so the two names change independently.
template <class T>
inline constexpr auto kJsonMembers<web::PaginationResults<T>> = std::tuple{
    Member{"pageIndex", &web::PaginationResults<T>::PageIndex},
    Member{"pageSize", &web::PaginationResults<T>::PageSize},
    Member{"count", &web::PaginationResults<T>::Count},
    Member{"results", &web::PaginationResults<T>::Entries},
};

}  // namespace kestu::core
