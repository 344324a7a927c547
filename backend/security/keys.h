#pragma once

#include <filesystem>
#include <string>

namespace kestu::backend {

struct TlsFiles {
    /// The authority's certificate, for clients to trust.
    std::filesystem::path Authority;
    /// The server's key and certificate.
    std::filesystem::path Identity;
};

/// Makes an authority and a certificate for loopback, unless the folder has them. The authority's key is thrown
/// away, so trusting it means trusting this one certificate.
TlsFiles ProvideCertificates(const std::filesystem::path& folder);

/// A P-256 key pair.
struct SigningKey {
    std::string PrivatePem;
    std::string PublicPem;
    /// The public point, 32 big-endian bytes each.
    std::string X, Y;
};

/// Reads the key, making it first if there is none.
SigningKey ProvideSigningKey(const std::filesystem::path& file);

}  // namespace kestu::backend
