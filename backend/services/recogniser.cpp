#include "backend/services/recogniser.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "backend/storage/disk.h"
#include "engine/image/codec.h"

namespace kestu::backend {
namespace {

constexpr const char* kStatus = "vuforiaProcessingStatus";
constexpr const char* kSuccess = "Success";
constexpr const char* kFailed = "Failed";
constexpr const char* kHeldBy = "heldByTriggerId";

tracking::Image Decode(std::string_view bytes) {
    const Bitmap bitmap = DecodeImage(bytes);
    return tracking::Image::FromBottomUp(bitmap.Width(), bitmap.Height(), std::as_bytes(bitmap.Pixels()));
}

}  // namespace

Recogniser::Recogniser(Store& store, const FileStore& files, std::filesystem::path folder)
    : _store(store), _files(files), _folder(std::move(folder)) {
    for (const Json& trigger : _store.All("Trigger")) {
        const std::string id = trigger["id"];
        if (trigger[kStatus] == "Processing") {
            _waiting.push_front(id);
        } else if (auto features = KeptFeatures(id)) {
            // Those that failed as copies are kept too, to be listed as duplicates.
            _index.Add(id, *features);
            _features.emplace(id, std::move(*features));
        } else if (trigger[kStatus] == kSuccess) {
            _waiting.push_back(id);
        }
    }
    const Standings standings = Survey();
    for (const auto& [id, standing] : standings)
        if (standing.Holds()) ChooseAnswer(id, standings);
    _worker = std::jthread([this](const std::stop_token& stop) {
        while (const auto id = Next(stop)) Process(*id);
    });
}

void Recogniser::Add(const std::string& triggerId) {
    const std::scoped_lock lock(_mutex);
    _waiting.push_back(triggerId);
    _wake.notify_one();
}

void Recogniser::Remove(const std::string& triggerId) {
    Standings standings = Survey();
    std::vector<std::string> freed;
    if (const auto gone = standings.find(triggerId); gone != standings.end() && gone->second.Indexed) {
        const std::string user = gone->second.User;
        freed = DuplicatesWhere(triggerId, standings, [&](const std::string&, const Standing& copy) {
            return copy.User == user ? copy.Holds() : copy.Status == kFailed;
        });
    }
    Forget(triggerId);
    standings.erase(triggerId);
    for (const std::string& id : freed) {
        Decide(id, standings);
        ChooseAnswer(id, standings);
    }
}

void Recogniser::Republished(const std::vector<std::string>& triggerIds) {
    Standings standings = Survey();
    for (const std::string& id : triggerIds)
        if (standings.contains(id)) Settle(id, standings);
}

std::optional<std::string> Recogniser::Recognise(std::string_view frame) const {
    const std::vector<std::string> ids = _store.PublishedTriggers();
    const std::unordered_set<std::string> published(ids.begin(), ids.end());
    return _answering.Query({.Pixels = Decode(frame)}, [&](const std::string& id) { return published.contains(id); });
}

std::vector<std::string> Recogniser::Duplicates(const std::string& triggerId) const {
    return _index.Duplicates(triggerId);
}

std::optional<std::string> Recogniser::Next(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _wake.wait(lock, stop, [this] { return !_waiting.empty(); });
    if (stop.stop_requested()) return std::nullopt;
    std::string id = std::move(_waiting.front());
    _waiting.pop_front();
    return id;
}

void Recogniser::Process(const std::string& triggerId) try {
    const auto before = _store.Find("Trigger", triggerId);
    if (!before) return;
    const auto features = FeaturesOf(*before);

    _store.Atomically([&] {
        // It may have been renamed or deleted meanwhile.
        auto trigger = _store.Find("Trigger", triggerId);
        if (!trigger) return Forget(triggerId);
        if (features) {
            _index.Add(triggerId, *features);
            _features.insert_or_assign(triggerId, *features);
        }
        // Whether it holds its picture is for Settle to say.
        Json processed = *trigger;
        processed["vuforiaTrackingRating"] = features ? features->Rating() : 0;
        if (!features) {
            processed[kStatus] = kFailed;
            processed[kHeldBy] = nullptr;
        }
        if (processed != *trigger) _store.Put("Trigger", processed);
        Standings standings = Survey();
        Settle(triggerId, standings);
    });
} catch (const std::exception& error) {
    // Not the picture's fault, a full disk perhaps. The next start tries again.
    fmt::print(stderr, "Trigger {} could not be processed: {}\n", triggerId, error.what());
}

std::optional<tracking::TriggerFeatures> Recogniser::KeptFeatures(const std::string& triggerId) {
    const std::filesystem::path kept = _folder / triggerId;
    try {
        if (const auto bytes = ReadFile(kept)) return tracking::TriggerFeatures::Deserialise(*bytes);
    } catch (const tracking::CorruptFeatures&) {
        remove(kept);
    }
    return std::nullopt;
}

std::optional<tracking::TriggerFeatures> Recogniser::FeaturesOf(const Json& trigger) {
    if (auto kept = KeptFeatures(Text(trigger, "id"))) return kept;
    try {
        auto features = tracking::TriggerFeatures::Extract(Decode(_files.Read(trigger["path"]).value_or("")));
        WriteFile(_folder / Text(trigger, "id"), features.Serialise());
        return features;
    } catch (const ImageError&) {
        return std::nullopt;
    } catch (const tracking::UnusablePicture&) {
        return std::nullopt;
    }
}

Recogniser::Standings Recogniser::Survey() const {
    Standings standings;
    for (const Json& trigger : _store.All("Trigger")) {
        const std::string id = trigger["id"];
        standings[id] = {.User = Text(trigger, "userId"),
                         .Created = Text(trigger, "dateCreated"),
                         .Status = Text(trigger, kStatus),
                         .Indexed = _features.contains(id)};
    }
    for (const std::string& id : _store.PublishedTriggers())
        if (const auto published = standings.find(id); published != standings.end()) published->second.Published = true;
    return standings;
}

std::vector<std::string> Recogniser::DuplicatesWhere(const std::string& triggerId, const Standings& standings,
                                                     const Test& test) const {
    // A search with next to nothing to find takes long.
    if (std::ranges::none_of(
            standings, [&](const auto& entry) { return entry.first != triggerId && test(entry.first, entry.second); }))
        return {};
    std::vector<std::string> ids = _index.Duplicates(triggerId, [&](const std::string& id) {
        const auto standing = standings.find(id);
        return standing != standings.end() && test(id, standing->second);
    });
    // Oldest first: where several wait for a picture, the first comes first.
    std::ranges::sort(ids, {}, [&](const std::string& id) { return std::tie(standings.at(id).Created, id); });
    return ids;
}

void Recogniser::Settle(const std::string& triggerId, Standings& standings) {
    const Standing& trigger = standings.at(triggerId);
    if (!trigger.Indexed) return ChooseAnswer(triggerId, standings);
    Decide(triggerId, standings);
    // Holding the picture now blocks the others; not holding it may free those it blocked.
    const char* others = trigger.Holds() ? kSuccess : kFailed;
    for (const std::string& id : DuplicatesWhere(triggerId, standings, [&](const std::string&, const Standing& copy) {
             return copy.User != trigger.User && copy.Status == others;
         })) {
        Decide(id, standings);
        ChooseAnswer(id, standings);
    }
    ChooseAnswer(triggerId, standings);
}

void Recogniser::Decide(const std::string& triggerId, Standings& standings) {
    Standing& trigger = standings.at(triggerId);
    if (!trigger.Indexed) return;
    const std::vector<std::string> holders = DuplicatesWhere(
        triggerId, standings,
        [&](const std::string&, const Standing& copy) { return copy.User != trigger.User && copy.Holds(); });
    // The copier is told whose picture it is, so that the app can say why.
    const Json holder = holders.empty() ? Json() : Json(holders.front());
    const char* status = holders.empty() ? kSuccess : kFailed;
    Json record = _store.Find("Trigger", triggerId).value();
    trigger.Status = status;
    if (record[kStatus] == status && record.value(kHeldBy, Json()) == holder) return;
    record[kStatus] = status;
    record[kHeldBy] = holder;
    _store.Put("Trigger", record);
}

void Recogniser::ChooseAnswer(const std::string& triggerId, const Standings& standings) {
    const Standing& trigger = standings.at(triggerId);
    const bool answered = _answers.contains(triggerId);
    if (!trigger.Holds() && !answered) return;
    if (!trigger.Holds()) {
        _answering.Remove(triggerId);
        _answers.erase(triggerId);
    }
    // One answers already, unless this one did: then the next newest takes over.
    std::vector<std::string> holders;
    if (trigger.Indexed)
        holders = DuplicatesWhere(triggerId, standings, [&](const std::string& id, const Standing& copy) {
            return copy.User == trigger.User && copy.Holds() && (!trigger.Holds() || _answers.contains(id));
        });
    if (trigger.Holds()) holders.push_back(triggerId);
    if (holders.empty()) return;
    const std::string& newest =
        std::ranges::max(holders, {}, [&](const std::string& id) { return std::tie(standings.at(id).Created, id); });
    for (const std::string& id : holders) {
        if (id != newest && _answers.erase(id)) _answering.Remove(id);
    }
    if (_answers.insert(newest).second) _answering.Add(newest, _features.at(newest));
}

void Recogniser::Forget(const std::string& triggerId) {
    _index.Remove(triggerId);
    _answering.Remove(triggerId);
    _answers.erase(triggerId);
    _features.erase(triggerId);
    remove(_folder / triggerId);
}

}  // namespace kestu::backend
