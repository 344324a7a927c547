/*
 * Keeps texts by key in two files of one folder, one of them encrypted with libsodium's secretbox.
 * A KeyValueStore reads its file at the first use, answers from memory after that, and writes the
 * whole file again when something changes. Its text passes through Seal on the way out and Unseal
 * on the way in, which ProtectedStore overrides to encrypt and decrypt with the key that Key()
 * finds or makes.
 */
#include "platform/storage.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "engine/base/file_draft.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "platform/crypto.h"
#include "platform/desktop/secret_service.h"

namespace kestu::platform {
namespace {

/// Only the key goes to the Secret Service, so that its blocking calls, and any prompt, come once in a run at most.
class ProtectedStore final : public KeyValueStore {
public:
    ProtectedStore(const std::filesystem::path& folder, KeyKeeper keeper)
        : KeyValueStore(folder / "protected.bin"), _keyFile(folder / "protected.key"), _keeper(keeper) {}

private:
    static constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
    static constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

    // The box is the nonce, then the MAC, then the encrypted text: 24 + 16 + 100 = 140 bytes for a
    // text of 100. The nonce is drawn anew for each box, because using one twice with the same key
    // would give away what the texts have in common.
    std::string Seal(std::string text) override {
        std::string box = RandomBytes(kNonceSize);
        box.resize(kOverhead + text.size());
        crypto_secretbox_easy(Bytes(box) + kNonceSize, Bytes(text), text.size(), Bytes(box), Bytes(Key()));
        return box;
    }

    std::string Unseal(std::string box) override {
        // Without this, the unsigned subtraction below would wrap around to a huge size.
        if (box.size() < kOverhead) throw std::runtime_error("It is too short.");
        std::string text(box.size() - kOverhead, '\0');
        if (crypto_secretbox_open_easy(Bytes(text), Bytes(box) + kNonceSize, box.size() - kNonceSize, Bytes(box),
                                       Bytes(Key())) != 0)
            throw std::runtime_error("It is damaged, or its key is gone.");
        return text;
    }

    const std::string& Key() {
        const bool service = _keeper == KeyKeeper::SecretService;
        // The key file comes first even with the Secret Service, since a key that the service did
        // not take was written there. What is found stays in memory, so later calls touch neither.
        if (!_key) _key = AsKey(ReadWholeFile(_keyFile));
        if (!_key && service) _key = AsKey(LookUpSecret(_keyFile));
        if (!_key) {
            std::string key = RandomBytes(crypto_secretbox_KEYBYTES);
            if (!service || !StoreSecret(_keyFile, ToBase64Url(key))) WriteWholeFile(_keyFile, ToBase64Url(key));
            _key = std::move(key);
        }
        return *_key;
    }

    // Text that does not decode to exactly 32 bytes counts as no key, because secretbox reads that
    // many without asking for a length.
    static std::optional<std::string> AsKey(const std::optional<std::string>& text) {
        auto key = FromBase64Url(text.value_or(""));
        return key && key->size() == crypto_secretbox_KEYBYTES ? key : std::nullopt;
    }

    std::filesystem::path _keyFile;
    KeyKeeper _keeper;
    std::optional<std::string> _key;
};

}  // namespace

std::optional<std::string> KeyValueStore::Get(const std::string& key) {
    const auto found = Loaded().find(key);
    return found == Loaded().end() ? std::nullopt : std::optional(found->second);
}

bool KeyValueStore::Set(const Values& values) {
    // Memory changes first and the file is written once for all the values. They stay in memory
    // even if that fails and the result is false.
    for (const auto& [key, value] : values) Loaded()[key] = value;
    return Save();
}

void KeyValueStore::Erase(const std::string& key) {
    if (Loaded().erase(key) > 0) Save();
}

KeyValueStore::Values& KeyValueStore::Loaded() {
    if (_values) return *_values;
    // Set before reading, so that a file that fails to load leaves an empty map and is not tried
    // again.
    _values.emplace();
    try {
        if (auto bytes = ReadWholeFile(_file)) _values = nlohmann::json::parse(Unseal(std::move(*bytes))).get<Values>();
    } catch (const std::exception&) {
        // Not with the reason: a parser's would quote what the file holds.
        LogWarning("Storage - {} cannot be read, and counts as empty.", _file.string());
    }
    return *_values;
}

bool KeyValueStore::Save() {
    try {
        WriteWholeFile(_file, Seal(nlohmann::json(Loaded()).dump()));
        return true;
    } catch (const std::exception& error) {
        LogError("Storage - {} cannot be written: {}", _file.string(), error.what());
        return false;
    }
}

Storage::Storage(const std::filesystem::path& folder, KeyKeeper keeper)
    : _preferences(folder / "preferences.json"), _protected(std::make_unique<ProtectedStore>(folder, keeper)) {}

std::string Storage::DeviceIdentifier() {
    const std::string key = "device_identifier";
    if (auto known = _preferences.Get(key)) return std::move(*known);
    // 18 bytes fill 24 characters of base64 exactly, with no padding.
    std::string made = ToBase64Url(RandomBytes(18));
    _preferences.Set({{key, made}});  // Should it not reach the disk, it lasts for the run all the same.
    return made;
}

}  // namespace kestu::platform
