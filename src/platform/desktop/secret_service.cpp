/*
 * Keeps secrets in the desktop's keyring through libsecret, each found by its name attribute under
 * one schema. Both calls block until the service answers.
 */
#include "platform/desktop/secret_service.h"

#include <memory>

#include <libsecret/secret.h>

namespace kestu::platform {
namespace {

const SecretSchema& Schema() {
    static const SecretSchema schema = [] {
        // Zeroed, because the first attribute without a name ends the list.
        SecretSchema made{};
        made.name = "app.kestu.Key";
        made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return schema;
}

}  // namespace

std::optional<std::string> LookUpSecret(const std::string& name) {
    // No error is asked for, so a missing secret and a failed lookup both come out as nullopt.
    const std::unique_ptr<char, decltype(&secret_password_free)> secret(
        secret_password_lookup_sync(&Schema(), nullptr, nullptr, "name", name.c_str(), nullptr), secret_password_free);
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
}

bool StoreSecret(const std::string& name, const std::string& secret) {
    // A secret stored under a name already in use replaces the old one.
    return secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, "Kestu sign-in", secret.c_str(), nullptr,
                                      nullptr, "name", name.c_str(), nullptr);
}

}  // namespace kestu::platform
