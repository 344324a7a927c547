#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/ambient.h"

namespace kestu::platform {

/// Texts by key, in a file that only the user can read. A file that is missing or corrupt counts as empty, and one that
/// cannot be written is logged; the values then last until the end of the run.
class KeyValueStore {
public:
    using Values = std::map<std::string, std::string>;

    explicit KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {}
    virtual ~KeyValueStore() = default;

    std::optional<std::string> Get(const std::string& key);
    /// Writes all of them or none. Returns whether they are on the disk.
    bool Set(const Values& values);
    void Erase(const std::string& key);

private:
    virtual std::string Seal(std::string text) { return text; }
    virtual std::string Unseal(std::string bytes) { return bytes; }

    Values& Loaded();
    bool Save();

    std::filesystem::path _file;
    std::optional<Values> _values;
};

/// Where the key of the protected store is kept.
enum class KeyKeeper {
    File,
    SecretService,  ///< Where one runs, and else the file.
};

/// What the device remembers for the application.
class Storage : public Ambient<Storage> {
public:
    Storage(const std::filesystem::path& folder, KeyKeeper keeper);

    KeyValueStore& Preferences() { return _preferences; }
    /// Encrypted.
    KeyValueStore& Protected() { return *_protected; }
    /// Random, and the same in every run.
    std::string DeviceIdentifier();

private:
    KeyValueStore _preferences;
    std::unique_ptr<KeyValueStore> _protected;
};

}  // namespace kestu::platform
