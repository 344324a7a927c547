/*
 * Signs identity tokens with freshly made keys and checks which ones JsonWebToken accepts. Signer
 * makes a key, its public half as JSON and tokens with chosen claims; Verdict validates a token
 * against a key set at a fixed time and turns the outcome into text. One test varies the signature
 * and the shape of the token, the other the claims.
 */
#include "platform/oidc/json_web_token.h"

#include <gmock/gmock.h>
#include <jwt/jwt.hpp>
#include <openssl/core_names.h>

#include "platform/crypto.h"

namespace kestu::test {
namespace {

using namespace platform;
using nlohmann::json;
using namespace std::chrono_literals;

/// A new key, which signs through another library than the one that checks.
class Signer {
public:
    // The key's initialiser reads _algorithm, which works because that member is declared before
    // _key. The RSA size goes through a variadic call that reads a size_t, so a plain int would
    // not do.
    explicit Signer(std::string algorithm)
        : _algorithm(std::move(algorithm)),
          _key(_algorithm == "ES384" ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-384")
                                     : EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t{2048}),
               EVP_PKEY_free) {}

    json PublicKey() const {
        // The sizes are in bytes: 256 for a 2048-bit modulus, 3 for the usual exponent 65537, and
        // 48 for a 384-bit coordinate.
        if (_algorithm != "ES384")
            return {{"kty", "RSA"}, {"n", Number(OSSL_PKEY_PARAM_RSA_N, 256)}, {"e", Number(OSSL_PKEY_PARAM_RSA_E, 3)}};
        return {{"kty", "EC"},
                {"crv", "P-384"},
                {"x", Number(OSSL_PKEY_PARAM_EC_PUB_X, 48)},
                {"y", Number(OSSL_PKEY_PARAM_EC_PUB_Y, 48)}};
    }

    /// A valid token, but for the changes.
    std::string Sign(const json& changes = json::object()) const {
        const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_PrivateKey(memory.get(), _key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        std::string pem(BIO_ctrl_pending(memory.get()), '\0');
        BIO_read(memory.get(), pem.data(), static_cast<int>(pem.size()));

        json claims{{"iss", "issuer"}, {"aud", "client"}, {"sub", "ada"}, {"nonce", "once"}, {"exp", 2000}};
        // A merge patch replaces or adds the named claims, and a null removes one: {"exp": null}
        // gives a token without an expiry.
        claims.merge_patch(changes);
        jwt::jwt_object token{jwt::params::algorithm(_algorithm), jwt::params::secret(pem)};
        for (const auto& [name, value] : claims.items()) token.payload().add_claim(name, json(value));
        return token.signature();
    }

private:
    std::string Number(const char* name, int size) const {
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(_key.get(), name, &number);
        std::string bytes(size, '\0');
        // Pads with leading zeros to the full size, since a number that happens to be small would
        // otherwise give a key field that is too short.
        BN_bn2binpad(number, Bytes(bytes), size);
        BN_free(number);
        return ToBase64Url(bytes);
    }

    std::string _algorithm;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> _key;
};

std::string Verdict(const std::string& token, const json& keys) {
    try {
        // The clock stands at 1000 s with a leeway of 300 s, and Sign's default expiry of 2000
        // lies well after it.
        JsonWebToken(token).Validate({{"keys", keys}},
                                     {"issuer", "client", "once", std::chrono::system_clock::time_point(1000s), 300s});
        return "valid";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(JsonWebToken, OnlyTheProvidersKeysSign) {
    const Signer rsa("RS256"), elliptic("ES384");
    // The first three entries are no usable keys. They come before the good ones, so the search
    // has to pass over them.
    const json keys{7, {{"kty", "RSA"}}, {{"kty", "EC"}, {"crv", "P-384"}}, rsa.PublicKey(), elliptic.PublicKey()};
    EXPECT_EQ(Verdict(rsa.Sign(), keys), "valid");
    EXPECT_EQ(Verdict(elliptic.Sign(), keys), "valid");

    const auto piece = [](const std::string& token, bool signature) {
        return signature ? token.substr(token.rfind('.')) : token.substr(0, token.rfind('.'));
    };
    // The payload keeps its leading dot, so a new header can be put straight in front of it.
    const std::string good = elliptic.Sign(), payload = piece(good, false).substr(good.find('.'));
    for (const std::string& forged :
         {Signer("RS256").Sign(), Signer("ES384").Sign(),
          piece(rsa.Sign({{"sub", "eve"}}), false) + piece(rsa.Sign(), true), piece(good, false) + ".",
          piece(good, false) + "." + std::string(128, 'A'), ToBase64Url(R"({"alg":"none"})") + payload + "."})
        EXPECT_EQ(Verdict(forged, keys), "The identity token is not signed by the provider.") << forged;

    // Reading this with one recursive call per level could exhaust the stack.
    const std::string deep = ToBase64Url(R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
    for (const std::string& garbled :
         {std::string(), std::string(".."), good + ".", "!" + good, deep + "." + deep + "."})
        EXPECT_NE(Verdict(garbled, keys), "valid");
}

TEST(JsonWebToken, TheClaimsMustFitWithinTheLeeway) {
    const Signer signer("ES384");
    // The first three cases mark the edges: 701 + 300 is later than 1000, but 700 + 300 is not, so
    // the token has expired. A start at 1300 is just within the leeway, and 1301 is not.
    const std::pair<const char*, const char*> cases[]{
        {R"({"exp": 701, "nbf": 1300, "aud": ["other", "client"]})", "valid"},
        {R"({"exp": 700})", "has expired."},
        {R"({"exp": null})", "has expired."},
        {R"({"nbf": 1301})", "is not valid yet."},
        {R"({"iss": "issuer/"})", "is from another issuer."},
        {R"({"aud": ["other"]})", "is for another client."},
        {R"({"azp": "other"})", "is for another client."},
        {R"({"nonce": null})", "answers another request."},
        {R"({"sub": 1})", "names nobody."},
    };
    for (const auto& [changes, verdict] : cases)
        EXPECT_THAT(Verdict(signer.Sign(json::parse(changes)), json::array({signer.PublicKey()})),
                    testing::EndsWith(verdict))
            << changes;
}

}  // namespace

}  // namespace kestu::test
