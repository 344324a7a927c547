#include "backend/services/recogniser.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/security/crypto.h"
#include "backend/storage/disk.h"
#include "engine/image/codec.h"

namespace kestu::backend {
namespace {

constexpr const char* kStatus = "vuforiaProcessingStatus";
constexpr const char* kSuccess = "Success";
constexpr const char* kFailed = "Failed";
constexpr const char* kHeldBy = "heldByTriggerId";
/// The records that say which triggers' copies are still to be settled.
constexpr const char* kUnsettled = "Unsettled";
/// Set once the copies have been settled by who was first to hold a picture, rather than who published first.
constexpr const char* kRule = "holdersByAge";

tracking::Image Decode(std::string_view bytes) {
    const Bitmap bitmap = DecodeImage(bytes);
    return tracking::Image::FromBottomUp(bitmap.Width(), bitmap.Height(), std::as_bytes(bitmap.Pixels()));
}

}  // namespace

Recogniser::Recogniser(Store& store, const FileStore& files, std::filesystem::path folder)
    : _store(store), _files(files), _folder(std::move(folder)) {
    std::vector<Job> jobs, missing;
    for (const Json& trigger : _store.All("Trigger")) {
        const std::string id = trigger["id"];
        if (trigger[kStatus] == "Processing") {
            jobs.push_back({.Processes = true, .Triggers = {id}});
        } else if (auto features = KeptFeatures(id)) {
            // Those that failed as copies are kept too, to be listed as duplicates.
            _index.Add(id, *features);
            _features.emplace(id, std::move(*features));
        } else if (trigger[kStatus] == kSuccess) {
            missing.push_back({.Processes = true, .Triggers = {id}});
        }
    }
    jobs.insert(jobs.end(), missing.begin(), missing.end());

    if (_store.Setting(kRule).empty()) {
        // Copies settled by the earlier rule are all decided again, as after a stop.
        _store.Atomically([&] {
            for (const std::string& id : _store.PublishedTriggers())
                if (!id.empty()) _store.Put(kUnsettled, {{"id", id}, {"mark", RandomId()}});
            _store.SetSetting(kRule, "1");
        });
    }
    for (const Json& mark : _store.All(kUnsettled)) {
        const std::string id = mark["id"];
        // A deleted trigger's features stay until its copies are settled, which needs them.
        if (!_features.contains(id) && !_store.Find("Trigger", id))
            if (auto features = KeptFeatures(id)) {
                _index.Add(id, *features);
                _features.emplace(id, std::move(*features));
            }
        jobs.push_back({.Triggers = {id}, .Marks = {{id, Text(mark, "mark")}}});
    }

    const Standings standings = Survey();
    for (const auto& [id, standing] : standings)
        if (standing.Holds()) ChooseAnswer(id, standings, _answers);
    for (const std::string& id : _answers) _answering.Add(id, _features.at(id));

    for (Job& job : jobs) Queue(std::move(job));
    _worker = std::jthread([this](const std::stop_token& stop) {
        while (const auto job = Next(stop)) {
            try {
                if (job->Processes)
                    Process(job->Triggers.front());
                else
                    Settle(*job);
            } catch (const std::exception& error) {
                // Not the picture's fault, a full disk perhaps. The next start tries again.
                fmt::print(stderr, "Triggers {} could not be settled: {}\n", fmt::join(job->Triggers, ", "),
                           error.what());
            }
            Finish(*job);
        }
    });
}

Recogniser::~Recogniser() {
    Stop();
}

void Recogniser::Add(const std::string& triggerId) {
    Queue({.Processes = true, .Triggers = {triggerId}});
}

void Recogniser::Remove(const std::string& triggerId) {
    Unsettle({triggerId});
}

void Recogniser::Republished(const std::vector<std::string>& triggerIds) {
    std::vector<std::string> ids;
    for (const std::string& id : triggerIds)
        if (!id.empty() && std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    if (!ids.empty()) Unsettle(ids);
}

void Recogniser::Stop() {
    {
        const std::scoped_lock lock(_mutex);
        _stopped = true;
    }
    _done.notify_all();
    _stopping.request_stop();
    _worker.request_stop();
}

std::optional<std::string> Recogniser::Recognise(std::string_view frame) const {
    const std::vector<std::string> ids = _store.PublishedTriggers();
    const std::unordered_set<std::string> published(ids.begin(), ids.end());
    return _answering.Query({.Pixels = Decode(frame)}, [&](const std::string& id) { return published.contains(id); });
}

std::vector<std::string> Recogniser::Duplicates(const std::string& triggerId) const {
    return _index.Duplicates(triggerId);
}

std::uint64_t Recogniser::Queue(Job job) {
    const std::scoped_lock lock(_mutex);
    job.Number = ++_queued;
    _waiting.push_back(std::move(job));
    _wake.notify_one();
    return _queued;
}

void Recogniser::Await(std::uint64_t job) {
    // A request holds one of the server's few workers while it waits: a long queue of settling must not take them all.
    constexpr auto kLongestWait = std::chrono::seconds(10);
    std::unique_lock lock(_mutex);
    _done.wait_for(lock, kLongestWait, [&] { return _finished >= job || _stopped; });
}

std::optional<Recogniser::Job> Recogniser::Next(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _wake.wait(lock, stop, [this] { return !_waiting.empty(); });
    if (stop.stop_requested()) return std::nullopt;
    Job job = std::move(_waiting.front());
    _waiting.pop_front();
    return job;
}

void Recogniser::Finish(const Job& job) {
    {
        const std::scoped_lock lock(_mutex);
        _finished = job.Number;
    }
    _done.notify_all();
}

void Recogniser::Unsettle(const std::vector<std::string>& triggerIds) {
    Job job{.Triggers = triggerIds};
    for (const std::string& id : triggerIds) {
        const std::string mark = RandomId();
        _store.Put(kUnsettled, {{"id", id}, {"mark", mark}});
        job.Marks.emplace(id, mark);
    }
    _store.AfterCommit([this, job = std::move(job)] { Await(Queue(job)); });
}

void Recogniser::Process(const std::string& triggerId) {
    const auto before = _store.Find("Trigger", triggerId);
    if (!before) return;
    const auto features = FeaturesOf(*before);

    bool kept = false;
    _store.Atomically([&] {
        // It may have been renamed or deleted meanwhile.
        const auto trigger = _store.Find("Trigger", triggerId);
        if (!trigger) return;
        // Whether it holds its picture is for Settle to say.
        Json processed = *trigger;
        processed["vuforiaTrackingRating"] = features ? features->Rating() : 0;
        if (!features) {
            processed[kStatus] = kFailed;
            processed[kHeldBy] = nullptr;
        }
        if (processed != *trigger) _store.Put("Trigger", processed);
        kept = true;
    });
    if (!kept) return Forget(triggerId);
    if (!features) return;
    _index.Add(triggerId, *features);
    _features.insert_or_assign(triggerId, *features);
    Settle({.Processes = true, .Triggers = {triggerId}});
}

void Recogniser::Settle(const Job& job) {
    // Each change that a search missed settles its own copies after this, so that after a few tries the work is
    // kept even if the records keep changing.
    constexpr int kTries = 3;
    for (int tries = 1;; ++tries) {
        const Standings before = Survey();
        Standings standings = before;

        // The triggers themselves, what their pictures show, and those they held off: who answers among them may
        // change. Whether a copy is held changes only with copies older than it, and a trigger that has just been
        // indexed holds nothing without a published scene, so that it changes none of its copies.
        std::set<std::string> group, decided;
        const auto newer = [&](const std::string& copy, const std::string& than) {
            const auto a = standings.find(copy), b = standings.find(than);
            return b == standings.end() ||
                   (a != standings.end() && std::tie(a->second.Created, copy) > std::tie(b->second.Created, than));
        };
        for (const std::string& id : job.Triggers) {
            if (_stopping.stop_requested()) return;
            group.insert(id);
            decided.insert(id);
            if ((!job.Processes || !standings.contains(id) || standings.at(id).Published) && _features.contains(id))
                for (std::string& copy : _index.Duplicates(id, {}, _stopping.get_token())) {
                    if (newer(copy, id)) decided.insert(copy);
                    group.insert(std::move(copy));
                }
            for (const auto& [other, standing] : standings)
                if (standing.HeldBy == id) group.insert(other), decided.insert(other);
        }
        for (std::set<std::string>* ids : {&group, &decided})
            std::erase_if(*ids, [&](const std::string& id) {
                const auto standing = standings.find(id);
                return standing == standings.end() || !standing->second.Indexed;
            });

        for (const std::string& id : decided) {
            if (_stopping.stop_requested()) return;
            const auto holder = HolderOf(id, standings);
            Standing& standing = standings.at(id);
            standing.Status = holder ? kFailed : kSuccess;
            standing.HeldBy = holder.value_or("");
        }
        std::set<std::string> answers = _answers;
        for (const std::string& id : job.Triggers)
            if (!standings.contains(id)) answers.erase(id);
        for (const std::string& id : group) {
            if (_stopping.stop_requested()) return;
            ChooseAnswer(id, standings, answers);
        }

        // A search that a stop cut short may have missed copies.
        if (_stopping.stop_requested()) return;
        bool applied = false;
        _store.Atomically([&] {
            // What was searched for must still be so, or the search is done again.
            if (tries < kTries && !SameIndexed(Survey(), before)) return;
            for (const std::string& id : group) {
                const Standing& standing = standings.at(id);
                if (standing == before.at(id)) continue;
                // Deleted meanwhile, which a later settle follows.
                auto record = _store.Find("Trigger", id);
                if (!record) continue;
                (*record)[kStatus] = standing.Status;
                (*record)[kHeldBy] = standing.HeldBy.empty() ? Json() : Json(standing.HeldBy);
                _store.Put("Trigger", *record);
            }
            // A mark that a later change put there is that change's to clear.
            for (const auto& [id, mark] : job.Marks)
                if (const auto kept = _store.Find(kUnsettled, id); kept && Text(*kept, "mark") == mark)
                    _store.Erase(kUnsettled, id);
            applied = true;
        });
        if (!applied) continue;

        for (const std::string& id : job.Triggers)
            if (!standings.contains(id)) Forget(id);
        for (const std::string& id : _answers)
            if (!answers.contains(id)) _answering.Remove(id);
        for (const std::string& id : answers)
            if (!_answers.contains(id)) _answering.Add(id, _features.at(id));
        _answers = std::move(answers);
        return;
    }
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
                         .HeldBy = Text(trigger, kHeldBy),
                         .Indexed = _features.contains(id)};
    }
    for (const std::string& id : _store.PublishedTriggers())
        if (const auto published = standings.find(id); published != standings.end()) published->second.Published = true;
    return standings;
}

bool Recogniser::SameIndexed(const Standings& now, const Standings& before) {
    // Only indexed triggers take part in a search; new uploads come and go beside it.
    const auto indexed = [](const auto& entry) { return entry.second.Indexed; };
    return std::ranges::equal(now | std::views::filter(indexed), before | std::views::filter(indexed));
}

std::vector<std::string> Recogniser::DuplicatesWhere(const std::string& triggerId, const Standings& standings,
                                                     const Test& test) const {
    // A search with next to nothing to find takes long.
    if (std::ranges::none_of(
            standings, [&](const auto& entry) { return entry.first != triggerId && test(entry.first, entry.second); }))
        return {};
    std::vector<std::string> ids = _index.Duplicates(
        triggerId,
        [&](const std::string& id) {
            const auto standing = standings.find(id);
            return standing != standings.end() && test(id, standing->second);
        },
        _stopping.get_token());
    // Oldest first: where several wait for a picture, the first comes first.
    std::ranges::sort(ids, {}, [&](const std::string& id) { return std::tie(standings.at(id).Created, id); });
    return ids;
}

std::optional<std::string> Recogniser::HolderOf(const std::string& triggerId, const Standings& standings) const {
    const Standing& trigger = standings.at(triggerId);
    const auto older = [&](const std::string& id, const Standing& copy) {
        return copy.Indexed && copy.Published && std::tie(copy.Created, id) < std::tie(trigger.Created, triggerId);
    };
    const std::string* oldest = nullptr;
    for (const auto& [id, copy] : standings)
        if (older(id, copy) &&
            (!oldest || std::tie(copy.Created, id) < std::tie(standings.at(*oldest).Created, *oldest)))
            oldest = &id;
    if (!oldest) return std::nullopt;
    // Most often that is the picture's first upload, which spares checking every other copy.
    std::vector<std::string> copies =
        DuplicatesWhere(triggerId, standings, [&](const std::string& id, const Standing&) { return id == *oldest; });
    if (copies.empty()) copies = DuplicatesWhere(triggerId, standings, older);
    if (copies.empty() || standings.at(copies.front()).User == trigger.User) return std::nullopt;
    return copies.front();
}

void Recogniser::ChooseAnswer(const std::string& triggerId, const Standings& standings,
                              std::set<std::string>& answers) const {
    const Standing& trigger = standings.at(triggerId);
    if (!trigger.Holds() && !answers.contains(triggerId)) return;
    if (!trigger.Holds()) answers.erase(triggerId);
    // One answers already, unless this one did: then the next newest takes over.
    std::vector<std::string> holders;
    if (trigger.Indexed)
        holders = DuplicatesWhere(triggerId, standings, [&](const std::string& id, const Standing& copy) {
            return copy.User == trigger.User && copy.Holds() && (!trigger.Holds() || answers.contains(id));
        });
    if (trigger.Holds()) holders.push_back(triggerId);
    if (holders.empty()) return;
    const std::string& newest =
        std::ranges::max(holders, {}, [&](const std::string& id) { return std::tie(standings.at(id).Created, id); });
    for (const std::string& id : holders)
        if (id != newest) answers.erase(id);
    answers.insert(newest);
}

void Recogniser::Forget(const std::string& triggerId) {
    _index.Remove(triggerId);
    _answering.Remove(triggerId);
    _answers.erase(triggerId);
    _features.erase(triggerId);
    remove(_folder / triggerId);
}

}  // namespace kestu::backend
