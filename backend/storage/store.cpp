#include "backend/storage/store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "backend/security/crypto.h"
#include "backend/storage/disk.h"

namespace kestu::backend {
namespace {

constexpr int kBusyMilliseconds = 10'000;

// A replaced row gets a new rowid, which is what orders the lists.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    CREATE TABLE IF NOT EXISTS records (
        kind TEXT NOT NULL, id TEXT NOT NULL, user_id TEXT NOT NULL, trigger_id TEXT NOT NULL,
        published INTEGER NOT NULL, body TEXT NOT NULL, UNIQUE (kind, id));
    CREATE INDEX IF NOT EXISTS by_user ON records (kind, user_id);
    CREATE INDEX IF NOT EXISTS by_trigger ON records (kind, trigger_id, published);
)";

}  // namespace

Store::Store(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "backend.db";
    // SQLite would make it readable by everyone.
    if (!exists(file)) const OpenFile created(file, O_WRONLY);
    _database = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, kBusyMilliseconds);
    _database->exec(kSchema);
}

Store::~Store() = default;

void Store::Put(const std::string& kind, const Json& record) {
    Select("REPLACE INTO records VALUES (?, ?, ?, ?, ?, ?)",
           {kind, Text(record, "id"), Text(record, "userId"), Text(record, "triggerId"),
            record.value("published", false) ? "1" : "0", Dump(record)});
}

void Store::Erase(const std::string& kind, const std::string& id) {
    Select("DELETE FROM records WHERE kind = ? AND id = ?", {kind, id});
}

std::optional<Json> Store::Find(const std::string& kind, const std::string& id) const {
    std::vector<Json> found = Select("SELECT body FROM records WHERE kind = ? AND id = ?", {kind, id});
    if (found.empty()) return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(found.front()));
}

std::vector<Json> Store::All(const std::string& kind) const {
    return Select("SELECT body FROM records WHERE kind = ? ORDER BY rowid DESC", {kind});
}

std::vector<Json> Store::OfUser(const std::string& kind, const std::string& userId) const {
    return Select("SELECT body FROM records WHERE kind = ? AND user_id = ? ORDER BY rowid DESC", {kind, userId});
}

std::vector<Json> Store::OfTrigger(const std::string& kind, const std::string& triggerId) const {
    if (triggerId.empty()) return {};
    return Select("SELECT body FROM records WHERE kind = ? AND trigger_id = ? ORDER BY rowid DESC", {kind, triggerId});
}

std::vector<std::string> Store::PublishedTriggers() const {
    const auto ids = Select("SELECT json_quote(trigger_id) FROM records WHERE kind = 'Scene' AND published", {});
    return {ids.begin(), ids.end()};
}

std::string Store::Setting(const std::string& name) const {
    const auto setting = Find("Setting", name);
    return setting ? Text(*setting, "value") : "";
}

void Store::SetSetting(const std::string& name, const std::string& value) {
    Put("Setting", {{"id", name}, {"value", value}});
}

void Store::ReadAll(const std::function<void(std::string_view record)>& reader) const {
    const std::scoped_lock lock(_mutex);
    SQLite::Statement statement(*_database, "SELECT body FROM records");
    while (statement.executeStep()) {
        const SQLite::Column body = statement.getColumn(0);
        reader({body.getText(), static_cast<std::size_t>(body.getBytes())});
    }
}

void Store::ReplaceEverywhere(const std::string& before, const std::string& after) {
    Select("UPDATE records SET body = replace(body, ?1, ?2) WHERE instr(body, ?1)", {before, after});
}

void Store::Atomically(const std::function<void()>& work) {
    std::vector<std::function<void()>> committed;
    {
        const std::scoped_lock lock(_mutex);
        try {
            SQLite::Transaction transaction(*_database, SQLite::TransactionBehavior::IMMEDIATE);
            _inTransaction = true;
            work();
            transaction.commit();
        } catch (...) {
            _inTransaction = false;
            _afterCommit.clear();
            throw;
        }
        _inTransaction = false;
        committed.swap(_afterCommit);
    }
    for (const auto& action : committed) action();
}

void Store::AfterCommit(std::function<void()> action) {
    {
        const std::scoped_lock lock(_mutex);
        if (_inTransaction) return _afterCommit.push_back(std::move(action));
    }
    action();
}

std::vector<Json> Store::Select(const char* sql, std::initializer_list<std::string> values) const {
    const std::scoped_lock lock(_mutex);
    SQLite::Statement statement(*_database, sql);
    for (int index = 0; const std::string& value : values) statement.bindNoCopy(++index, value);
    std::vector<Json> records;
    while (statement.executeStep()) records.push_back(Json::parse(statement.getColumn(0).getString()));
    return records;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    return fmt::format("{:%FT%T}.{:03}Z", fmt::gmtime(system_clock::to_time_t(now)),
                       now.time_since_epoch().count() % 1000);
}

Json NewRecord(const std::string& userId) {
    const std::string now = Timestamp();
    return {{"id", RandomId()}, {"userId", userId}, {"dateCreated", now}, {"dateModified", now}};
}

}  // namespace kestu::backend
