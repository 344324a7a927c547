#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/http/json.h"

namespace SQLite {
class Database;
}

namespace kestu::backend {

/// JSON records in SQLite, by kind and "id", and indexed by "userId" and "triggerId". Lists come with the record
/// written last first. Safe on any thread, and beside other processes.
class Store {
public:
    explicit Store(const std::filesystem::path& folder);
    ~Store();

    /// Adds or replaces.
    void Put(const std::string& kind, const Json& record);
    void Erase(const std::string& kind, const std::string& id);

    std::optional<Json> Find(const std::string& kind, const std::string& id) const;
    std::vector<Json> All(const std::string& kind) const;
    std::vector<Json> OfUser(const std::string& kind, const std::string& userId) const;
    std::vector<Json> OfTrigger(const std::string& kind, const std::string& triggerId) const;
    /// The "triggerId" of every published scene.
    std::vector<std::string> PublishedTriggers() const;

    /// Empty if it was never set.
    std::string Setting(const std::string& name) const;
    void SetSetting(const std::string& name, const std::string& value);

    /// Hands every record, as text, to the reader, in one pass.
    void ReadAll(const std::function<void(std::string_view record)>& reader) const;
    /// Replaces a piece of text in every record.
    void ReplaceEverywhere(const std::string& before, const std::string& after);
    /// Runs the work with everyone else kept out, and undoes it if it throws. Does not nest.
    void Atomically(const std::function<void()>& work);
    /// Runs the action once the transaction at hand has been committed, outside it and on the same thread, or never if
    /// it is undone. Outside a transaction, at once.
    void AfterCommit(std::function<void()> action);

private:
    std::vector<Json> Select(const char* sql, std::initializer_list<std::string> values) const;

    mutable std::recursive_mutex _mutex;
    std::unique_ptr<SQLite::Database> _database;
    bool _inTransaction = false;
    std::vector<std::function<void()>> _afterCommit;
};

/// The present moment in ISO 8601, to the millisecond.
std::string Timestamp();
/// A record with a fresh id, this owner and both dates.
Json NewRecord(const std::string& userId);

}  // namespace kestu::backend
