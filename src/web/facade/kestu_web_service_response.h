#pragma once

#include "core/json/converters.h"
#include "web/rest/pagination.h"
#include "web/rest/rest_client.h"

namespace kestu::web {

/// Problem details (RFC 7807), from the server or made of an exception.
struct KestuWebServiceError {
    std::string Type = {}, Title = {};
    int Status = 0;
    std::string Detail = {}, Instance = {};
};

template <class T>
struct KestuWebServiceResponse {
    bool Succeeded() const { return WasSent && !Error; }

    /// Null or false unless the status was 200.
    Reply<T> Result = {};
    std::shared_ptr<KestuWebServiceError> Error = {};
    /// False if there was no token to send it with. There is then neither a result nor an error.
    bool WasSent = true;
};

template <class T>
using PaginatedResponse = PaginationResults<T>;

}  // namespace kestu::web

namespace kestu::core {

template <>
inline constexpr auto kJsonMembers<web::KestuWebServiceError> = std::tuple{
    Member{"type", &web::KestuWebServiceError::Type}.With<EmptyAsNull>(),
    Member{"title", &web::KestuWebServiceError::Title}.With<EmptyAsNull>(),
    Member{"status", &web::KestuWebServiceError::Status},
    Member{"detail", &web::KestuWebServiceError::Detail}.With<EmptyAsNull>(),
    Member{"instance", &web::KestuWebServiceError::Instance}.With<EmptyAsNull>(),
};

}  // namespace kestu::core
