/*
 * Signs claims as JWTs with one P-256 key, publishes its public half, and checks the bearer tokens
 * that come back. The constructor signs a sample to learn the exact header of its tokens, and
 * Authenticate turns away whatever begins differently before the library parses it.
 */
#include "backend/security/tokens.h"

#include <jwt/jwt.hpp>

#include "backend/security/crypto.h"

namespace kestu::backend {
namespace {

bool IsPayloadAndSignature(std::string_view text) {
    const std::size_t dot = text.find('.');
    // The second part may hold no dot, so exactly two parts pass: "a.b" does, while "a.b.c" and
    // "a." do not.
    return dot != std::string_view::npos && IsUrlSafe(text.substr(0, dot)) && IsUrlSafe(text.substr(dot + 1));
}

}  // namespace

Tokens::Tokens(const std::filesystem::path& keyFile)
    : _key(ProvideSigningKey(keyFile)), _keyId(Hex(Sha256(_key.PublicPem)).substr(0, 16)) {
    // Needs the key and its id, which go into the header. The header does not depend on the
    // claims, so the text up to and including the first dot is the same for each token.
    const std::string sample = Sign({{"sub", ""}});
    _header = sample.substr(0, sample.find('.') + 1);
}

std::string Tokens::Sign(const Json& claims) const {
    jwt::jwt_object token{jwt::params::algorithm("ES256"), jwt::params::secret(_key.PrivatePem)};
    token.header().add_header("kid", _keyId);
    for (const auto& [name, value] : claims.items()) token.payload().add_claim(name, nlohmann::json(value));
    return token.signature();
}

Json Tokens::KeySet() const {
    const Json key{{"kty", "EC"},   {"crv", "P-256"},         {"use", "sig"},          {"alg", "ES256"},
                   {"kid", _keyId}, {"x", Base64Url(_key.X)}, {"y", Base64Url(_key.Y)}};
    return {{"keys", Json::array({key})}};
}

User Tokens::Authenticate(const Request& request) const {
    const HttpError refusal(401, "The bearer token is missing, expired or not valid.");
    const std::string scheme = "bearer ";
    const std::string header = request.Header("authorization");
    if (!LowerCase(header).starts_with(scheme)) throw refusal;

    // The library trusts the shape of what it is given, so only our own header and clean base64 get that far.
    const std::string token = header.substr(scheme.size());
    // The scheme may be in either case, but the token is cut from the header as it came, because
    // base64 tells the cases apart.
    if (!token.starts_with(_header) || !IsPayloadAndSignature(token.substr(_header.size()))) throw refusal;
    try {
        const jwt::jwt_object checked = jwt::decode(token, jwt::params::algorithms({"ES256"}),
                                                    jwt::params::secret(_key.PublicPem), jwt::params::verify(true));
        const nlohmann::json& claims = checked.payload().create_json_obj();
        // An identity token has the same signature but another audience, so it stops here. A
        // missing claim throws and becomes the same refusal.
        if (claims.at("aud") == kApiAudience && claims.at("exp") > std::time(nullptr))
            return {claims.at("sub"), claims.at("email")};
    } catch (const std::exception&) {
        throw refusal;
    }
    throw refusal;
}

}  // namespace kestu::backend
