#pragma once

#include <filesystem>
#include <string>

#include "backend/http/json.h"
#include "backend/security/keys.h"

namespace kestu::backend {

inline constexpr const char* kApiAudience = "urn:kestu:api";

struct User {
    std::string Id;
    std::string Email;
};

/// Signs and checks JSON web tokens (ES256).
class Tokens {
public:
    explicit Tokens(const std::filesystem::path& keyFile);

    std::string Sign(const Json& claims) const;
    /// The public key as a JSON web key set.
    Json KeySet() const;
    /// Whose bearer token the request carries. Throws HttpError unless signature, audience and expiry are good.
    User Authenticate(const Request& request) const;

private:
    SigningKey _key;
    std::string _keyId;
    /// How every token of ours starts.
    std::string _header;
};

}  // namespace kestu::backend
