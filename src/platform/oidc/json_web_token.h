#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json_object.h"

namespace kestu::platform {

/// Signing in has failed. The message holds no token, code or other secret.
class OidcError : public std::runtime_error {
public:
    /// Whether the user gave up, or said no at the provider, rather than something failing.
    enum class Cause { Failure, Cancel };

    explicit OidcError(const std::string& message, Cause cause = Cause::Failure)
        : runtime_error(message), IsCancel(cause == Cause::Cancel) {}

    bool IsCancel;
};

/// What an identity token has to say for itself.
struct TokenExpectations {
    std::string Issuer;
    std::string ClientId;
    /// Empty for a token from a refresh, which need not carry one.
    std::string Nonce;
    std::chrono::system_clock::time_point Now;
    std::chrono::seconds Leeway;
};

/// A signed token in its compact form (RFC 7519).
class JsonWebToken {
public:
    /// Throws std::runtime_error if the text has another form. Nothing is trusted yet.
    explicit JsonWebToken(std::string_view text);

    const nlohmann::json& Claims() const { return _claims; }

    /// Throws OidcError unless a key of the provider's set (RFC 7517) has signed it, with RS, PS or ES at 256, 384 or
    /// 512 bits or with EdDSA on Ed25519 (RFC 8037), and its claims are as expected.
    void Validate(const nlohmann::json& keySet, const TokenExpectations& expected) const;

private:
    bool IsSignedBy(const nlohmann::json& key) const;

    nlohmann::json _header, _claims;
    std::string _signedPart, _signature;
};

}  // namespace kestu::platform
