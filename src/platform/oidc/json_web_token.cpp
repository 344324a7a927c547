/*
 * Takes a signed token apart and checks who signed it and what it claims. The constructor only
 * splits and decodes, so Claims() can be read before anything is proven; a caller that relies on
 * them has to call Validate first. Validate tries the provider's keys with IsSignedBy, which
 * builds an OpenSSL key from the JSON one, and looks at the claims once a signature holds. The
 * first requirement that fails throws.
 */
#include "platform/oidc/json_web_token.h"

#include <algorithm>
#include <memory>

#include <fmt/core.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "engine/base/strings.h"
#include "platform/crypto.h"

namespace kestu::platform {
namespace {

using nlohmann::json;

// Frees an OpenSSL object with its own release function. A null pointer is never released, so null
// can stand for a failure.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
Owned<T> Own(T* object, void (*release)(T*)) {
    return {object, release};
}

std::string Decode(std::string_view text) {
    auto bytes = FromBase64Url(text);
    if (!bytes) throw OidcError("The token or its key is not in base64.");
    return std::move(*bytes);
}

Owned<BIGNUM> Number(std::string_view bytes) {
    return Own(BN_bin2bn(Bytes(bytes), static_cast<int>(bytes.size()), nullptr), BN_free);
}

/// Null if it is no key of that type, which is "RSA", "EC" or "OKP" (Ed25519 alone).
Owned<EVP_PKEY> PublicKey(const json& key, const std::string& type) {
    if (type == "OKP") {
        const std::string point = Decode(TextOf(key, "x"));
        if (TextOf(key, "crv") != "Ed25519") return Own<EVP_PKEY>(nullptr, EVP_PKEY_free);
        return Own(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(point), point.size()), EVP_PKEY_free);
    }
    // The builder only points to these.
    const auto modulus = Number(Decode(TextOf(key, "n"))), exponent = Number(Decode(TextOf(key, "e")));
    // The byte 4 marks an uncompressed point, with both coordinates in full: on P-256 that makes 1
    // + 32 + 32 = 65 bytes.
    const std::string curve = TextOf(key, "crv"), point = "\x04" + Decode(TextOf(key, "x")) + Decode(TextOf(key, "y"));

    const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    if (type == "RSA") {
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get());
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get());
    } else {
        OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, curve.c_str(), 0);
        OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
    }
    const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = Own(EVP_PKEY_CTX_new_from_name(nullptr, type.c_str(), nullptr), EVP_PKEY_CTX_free);
    // Stays null if OpenSSL refuses the numbers, and the caller then takes it as no key.
    EVP_PKEY* made = nullptr;
    if (parameters && EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_PUBLIC_KEY, parameters.get());
    return Own(made, EVP_PKEY_free);
}

/// A token carries the two numbers of an ECDSA signature side by side, and OpenSSL wants them in DER.
std::string EcdsaInDer(std::string_view pair) {
    const auto signature = Own(ECDSA_SIG_new(), ECDSA_SIG_free);
    const std::size_t half = pair.size() / 2;
    // The signature takes over both numbers, hence the release. For ES256 the pair has 64 bytes,
    // 32 for each number.
    ECDSA_SIG_set0(signature.get(), Number(pair.substr(0, half)).release(), Number(pair.substr(half)).release());
    // The first call only measures. The second moves the pointer that it is given past what it
    // wrote, so it gets `end` and not the string's own.
    std::string der(std::max(0, i2d_ECDSA_SIG(signature.get(), nullptr)), '\0');
    unsigned char* end = Bytes(der);
    i2d_ECDSA_SIG(signature.get(), &end);
    return der;
}

// An audience may be a single text or a list of them.
bool IsOrHolds(const json& value, const std::string& wanted) {
    return value == wanted || (value.is_array() && std::ranges::count(value, json(wanted)) > 0);
}

void Require(bool condition, const char* fault) {
    if (!condition) throw OidcError(fmt::format("The identity token {}.", fault));
}

}  // namespace

JsonWebToken::JsonWebToken(std::string_view text) {
    const auto pieces = Split(text, '.');
    if (pieces.size() != 3) throw OidcError("The token does not have three pieces.");
    _header = ParseObject(Decode(pieces[0]), "The token's header");
    _claims = ParseObject(Decode(pieces[1]), "The token's payload");
    // The signature covers the first two pieces and the dot between them, just as they were sent:
    // "a.b" of "a.b.c". Encoding the parsed JSON again need not give the same bytes.
    _signedPart = text.substr(0, text.rfind('.'));
    _signature = Decode(pieces[2]);
}

void JsonWebToken::Validate(const json& keySet, const TokenExpectations& expected) const {
    const json keys = keySet.value("keys", json::array());
    Require(std::ranges::any_of(keys, [this](const json& key) { return IsSignedBy(key); }),
            "is not signed by the provider");
    Require(TextOf(_claims, "iss") == expected.Issuer, "is from another issuer");
    // The audience may name several clients; "azp", where present, has to be this one.
    Require(IsOrHolds(_claims.value("aud", json()), expected.ClientId) &&
                (!_claims.contains("azp") || TextOf(_claims, "azp") == expected.ClientId),
            "is for another client");
    Require(expected.Nonce.empty() || TextOf(_claims, "nonce") == expected.Nonce, "answers another request");
    Require(!TextOf(_claims, "sub").empty(), "names nobody");

    using Seconds = std::chrono::duration<double>;
    const Seconds now = expected.Now.time_since_epoch();
    // A missing expiry becomes null, which is no number and fails below. A missing start becomes 0
    // and passes.
    const json expiry = _claims.value("exp", json()), start = _claims.value("nbf", json(0));
    // The leeway widens both ends. With 60 seconds of it, an expiry of 1000 holds while now is
    // below 1060, and a start of 1000 from 940 on.
    Require(expiry.is_number() && now - expected.Leeway < Seconds(expiry.get<double>()), "has expired");
    Require(start.is_number() && now + expected.Leeway >= Seconds(start.get<double>()), "is not valid yet");
}

// False means that this key does not fit or did not sign, and Validate goes on to the next one.
bool JsonWebToken::IsSignedBy(const json& key) const {
    // The token chooses only among these: never "none", nor an HMAC that a public key would unlock.
    const std::string algorithm = TextOf(_header, "alg");
    const bool edwards = algorithm == "EdDSA";
    const bool elliptic = algorithm.starts_with("ES"), probabilistic = algorithm.starts_with("PS");
    if (!edwards && !elliptic && !probabilistic && !algorithm.starts_with("RS")) return false;
    // EdDSA hashes as part of the signature, and takes no digest of ours.
    const std::string bits = edwards ? "" : algorithm.substr(2);
    const std::string type = edwards ? "OKP" : elliptic ? "EC" : "RSA";
    if (!edwards && bits != "256" && bits != "384" && bits != "512") return false;

    const auto allows = [&](const char* name, const std::string& value) {
        // A key that says nothing about its use, algorithm or id is not ruled out by it; one that
        // does has to match.
        return !key.contains(name) || TextOf(key, name) == value;
    };
    if (TextOf(key, "kty") != type || !allows("use", "sig") || !allows("alg", algorithm)) return false;
    if (_header.contains("kid") && !allows("kid", TextOf(_header, "kid"))) return false;

    const auto publicKey = PublicKey(key, type);
    const auto digest = Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Belongs to the digest context, which frees it.
    EVP_PKEY_CTX* settings = nullptr;
    const std::string digestName = "SHA" + bits;
    if (!publicKey || EVP_DigestVerifyInit_ex(digest.get(), &settings, edwards ? nullptr : digestName.c_str(), nullptr,
                                              nullptr, publicKey.get(), nullptr) != 1)
        return false;
    // RSA keys start out with the older PKCS #1 padding, which the RS algorithms want; PS has to
    // ask for PSS.
    if (probabilistic && EVP_PKEY_CTX_set_rsa_padding(settings, RSA_PKCS1_PSS_PADDING) != 1) return false;
    const std::string signature = elliptic ? EcdsaInDer(_signature) : _signature;
    // A wrong signature gives 0 and other errors may give a negative number, so only 1 counts.
    return EVP_DigestVerify(digest.get(), Bytes(signature), signature.size(), Bytes(_signedPart), _signedPart.size()) ==
           1;
}

}  // namespace kestu::platform
