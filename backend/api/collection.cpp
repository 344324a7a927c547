/*
 * Registers the list, read, change, delete and optional create routes for one kind of record, with
 * the kind's own rules supplied as callbacks. Reads go through Call's access checks. Each write is
 * one transaction: it checks who owns an existing record, runs the callback that may refuse,
 * writes to the store and then reports the change. Lists are ordered first and cut into a page
 * afterwards, and PageOf does the same for lists gathered elsewhere.
 */
#include "backend/api/collection.h"

#include <nlohmann/json.hpp>

namespace kestu::backend {
namespace {

/// The records come newest first, which is also the default order.
void Order(const Request& request, std::vector<Json>& records) {
    const std::string field = LowerCase(request.Parameter("OrderByField"));
    // An empty list accepts any field name, as there is no record to match it against.
    if (!field.empty() && !records.empty()) {
        std::string key;
        for (const auto& member : records.front().items())
            if (LowerCase(member.key()) == field && !member.value().is_structured()) key = member.key();
        if (key.empty()) throw HttpError(400, "The list cannot be ordered by that field.");
        // The swapped operands sort descending, and stability keeps newest first among equal
        // values.
        std::stable_sort(records.begin(), records.end(), [&](const Json& a, const Json& b) { return b[key] < a[key]; });
    }
    if (LowerCase(request.Parameter("Ascending")) == "true") std::ranges::reverse(records);
}

Json List(const Call& call, const Collection& collection) {
    const Request& request = call.Http;
    const std::string idsKey = LowerCase(collection.Kind) + "Ids";
    // A look-up of no ids at all is a bare question mark.
    if (request.Parameters.contains(idsKey) || (request.HasQuery && request.Parameters.empty())) {
        std::vector<std::string> ids;
        for (const auto& [key, id] : request.Parameters)
            if (key == idsKey) ids.push_back(id);
        // This answer skips ordering and paging, and may hold other users' published scenes,
        // unlike the list below.
        return call.ReadableAmong(collection.Kind, ids);
    }
    Json page = PageOf(request, call.Records.OfUser(collection.Kind, call.Caller.Id));
    return std::move(collection.Paged ? page : page["results"]);
}

Json Save(const Call& call, const Collection& collection, Json record, const Json& before) {
    collection.Assign(call, ParseBody(call.Http), record);
    record["dateModified"] = Timestamp();
    call.Records.Put(collection.Kind, record);
    if (collection.Changed) collection.Changed(before, record);
    return record;
}

Json Delete(const Call& call, const Collection& collection) {
    const Json record = call.Owned(collection.Kind);
    // Release may throw to refuse, so it has to run while the record is still stored.
    if (collection.Release) collection.Release(call, record);
    call.Records.Erase(collection.Kind, call.Http.Id);
    if (collection.Changed) collection.Changed(record, nullptr);
    return true;
}

}  // namespace

void AddCollection(WebApi& api, const Collection& collection) {
    const std::string all = " /api/" + collection.Kind;
    const std::string one = all + "/{}";
    // The handlers capture copies, since the caller's Collection may be a temporary that is gone
    // when a request comes.
    api.Add("GET" + all, [=](const Call& call) { return List(call, collection); });
    api.Add("GET" + one, [=](const Call& call) { return call.Readable(collection.Kind); });
    api.AddAtomic("PUT" + one, [=](const Call& call) {
        Json record = call.Owned(collection.Kind);
        // Save changes its own copy, so the reference passed as the old state stays as it was.
        return Save(call, collection, record, record);
    });
    api.AddAtomic("DELETE" + one, [=](const Call& call) { return Delete(call, collection); });
    if (collection.Posted)
        api.AddAtomic("POST" + all,
                      [=](const Call& call) { return Save(call, collection, NewRecord(call.Caller.Id), nullptr); });
}

Json PageOf(const Request& request, std::vector<Json> records) {
    Order(request, records);
    const std::size_t count = records.size();
    const std::size_t index = request.Number("PageIndex").value_or(0);
    // By default 3 records give a size of 500 and 1200 give 1200. With PageIndex 1 and PageSize 2,
    // five records yield those at 2 and 3.
    const std::size_t size = request.Number("PageSize").value_or(std::max<std::size_t>(count, 500));
    Json results = Json::array();
    for (std::size_t at = index * size; at < std::min(count, (index + 1) * size); ++at)
        results.push_back(std::move(records[at]));
    return {{"pageIndex", index}, {"pageSize", size}, {"count", count}, {"results", std::move(results)}};
}

}  // namespace kestu::backend
