/*
 * Makes the keys and certificates with OpenSSL, stores them as PEM files and finds them again at
 * the next start. ProvideCertificates issues an authority that signs itself and a server
 * certificate signed by it; ProvideSigningKey keeps one key pair and also takes its public point
 * apart. OpenSSL objects are held by owners that release them, and a failed step throws through
 * Check.
 */
#include "backend/security/keys.h"

#include <array>
#include <functional>
#include <memory>

#include <openssl/core_names.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "backend/security/crypto.h"
#include "backend/storage/disk.h"

namespace kestu::backend {
namespace {

constexpr long kDay = 24L * 60 * 60;
constexpr long kValidity = 20L * 365 * kDay;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("A key or certificate could not be made or read");
}

// OpenSSL reports failure by returning null, so that is checked before the object gets its owner.
// The release function must be the one that belongs to the type.
template <typename T>
Owned<T> Own(T* object, void (*release)(T*)) {
    Check(object != nullptr);
    return {object, release};
}

Owned<EVP_PKEY> NewKey() {
    return Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
}

// Lets OpenSSL write into memory instead of a file, then copies what is waiting there into a
// string of exactly that size.
std::string Capture(const std::function<int(BIO*)>& write) {
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free_all);
    Check(write(memory.get()));
    std::string text(BIO_ctrl_pending(memory.get()), '\0');
    BIO_read(memory.get(), text.data(), static_cast<int>(text.size()));
    return text;
}

std::string Pem(EVP_PKEY& key) {
    // No cipher is given, so the PEM is read back without a passphrase.
    return Capture(
        [&](BIO* out) { return PEM_write_bio_PrivateKey(out, &key, nullptr, nullptr, 0, nullptr, nullptr); });
}

std::string Pem(X509& certificate) {
    return Capture([&](BIO* out) { return PEM_write_bio_X509(out, &certificate); });
}

/// Without an issuer, the certificate is its own.
Owned<X509> Issue(const std::string& name, EVP_PKEY& key, X509* issuer, EVP_PKEY& issuerKey,
                  std::initializer_list<std::pair<int, const char*>> extensions) {
    auto owned = Own(X509_new(), X509_free);
    X509* certificate = owned.get();
    // The serial number depends on whether an issuer was given, so this must come before the
    // issuer is filled in below. The authority gets 1 and the certificate it signs gets 2, as one
    // issuer may not use a number twice. Validity begins a day early, for clocks that run behind.
    Check(X509_set_version(certificate, X509_VERSION_3) &&
          ASN1_INTEGER_set(X509_get_serialNumber(certificate), issuer ? 2 : 1) &&
          X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay) &&
          X509_gmtime_adj(X509_getm_notAfter(certificate), kValidity) && X509_set_pubkey(certificate, &key) &&
          X509_NAME_add_entry_by_NID(X509_get_subject_name(certificate), NID_commonName, MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0));
    if (!issuer) issuer = certificate;
    // For the authority this copies its own subject, which therefore has to be set already.
    Check(X509_set_issuer_name(certificate, X509_get_subject_name(issuer)));

    X509V3_CTX context{};
    // Values such as "hash" and "keyid" are worked out from these certificates, so the public key
    // must be in place by now.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    for (const auto& [id, value] : extensions) {
        const auto extension = Own(X509V3_EXT_conf_nid(nullptr, &context, id, value), X509_EXTENSION_free);
        Check(X509_add_ext(certificate, extension.get(), -1));
    }
    // The signature covers everything above, so nothing may change after it.
    Check(X509_sign(certificate, &issuerKey, EVP_sha256()));
    return owned;
}

}  // namespace

TlsFiles ProvideCertificates(const std::filesystem::path& folder) {
    TlsFiles files{folder / "authority.pem", folder / "server.pem"};
    // If either file is missing, both are made anew, since one alone cannot be completed without
    // the authority's key.
    if (exists(files.Authority) && exists(files.Identity)) return files;

    const auto authorityKey = NewKey();
    // The random part keeps authorities from different folders apart in a client's list. The path
    // length of 0 allows no further authority below this one.
    const auto authority = Issue("Kestu local authority " + RandomId(), *authorityKey, nullptr, *authorityKey,
                                 {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                                  {NID_key_usage, "critical,keyCertSign"},
                                  {NID_subject_key_identifier, "hash"}});
    const auto key = NewKey();
    // The key identifier is taken from the authority, which must have its own by now. Clients look
    // for the host in the alternative names, so both ways to write loopback are there.
    const auto certificate = Issue("localhost", *key, authority.get(), *authorityKey,
                                   {{NID_basic_constraints, "critical,CA:FALSE"},
                                    {NID_key_usage, "critical,digitalSignature"},
                                    {NID_ext_key_usage, "serverAuth"},
                                    {NID_authority_key_identifier, "keyid"},
                                    {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}});
    // In this order, a crash never leaves two files that do not belong together.
    remove(files.Authority);
    // If the work ends before the authority is written, that file is missing, and the next call
    // starts over.
    WriteFile(files.Identity, Pem(*key) + Pem(*certificate));
    WriteFile(files.Authority, Pem(*authority));
    return files;
}

SigningKey ProvideSigningKey(const std::filesystem::path& file) {
    // The key is kept between starts, so that tokens signed earlier still pass.
    if (!exists(file)) WriteFile(file, Pem(*NewKey()));
    const auto input = Own(BIO_new_file(file.c_str(), "r"), BIO_free_all);
    const auto key = Own(PEM_read_bio_PrivateKey(input.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);

    // One byte of format, then the two coordinates.
    std::array<unsigned char, 65> point{};
    Check(EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(), nullptr));
    // Bytes 1 to 32 are X and bytes 33 to 64 are Y.
    return {.PrivatePem = Pem(*key),
            .PublicPem = Capture([&](BIO* out) { return PEM_write_bio_PUBKEY(out, key.get()); }),
            .X = {point.begin() + 1, point.begin() + 33},
            .Y = {point.begin() + 33, point.end()}};
}

}  // namespace kestu::backend
