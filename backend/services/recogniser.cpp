#include "backend/services/recogniser.h"

#include <unordered_set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "backend/storage/disk.h"
#include "engine/image/codec.h"

namespace kestu::backend {
namespace {

constexpr const char* kStatus = "vuforiaProcessingStatus";

tracking::Image Decode(std::string_view bytes) {
    const Bitmap bitmap = DecodeImage(bytes);
    return tracking::Image::FromBottomUp(bitmap.Width(), bitmap.Height(), std::as_bytes(bitmap.Pixels()));
}

}  // namespace

Recogniser::Recogniser(Store& store, const FileStore& files, std::filesystem::path folder)
    : _store(store), _files(files), _folder(std::move(folder)) {
    std::vector<std::string> known;
    for (const Json& trigger : _store.All("Trigger")) {
        if (trigger[kStatus] == "Success") known.push_back(trigger["id"]);
        if (trigger[kStatus] == "Processing") _waiting.push_front(trigger["id"]);
    }
    _worker = std::jthread([this, known = std::move(known)](const std::stop_token& stop) {
        for (const std::string& id : known)
            if (!stop.stop_requested()) Process(id);
        _reloaded.count_down();
        while (const auto id = Next(stop)) Process(*id);
    });
}

void Recogniser::Add(const std::string& triggerId) {
    const std::scoped_lock lock(_mutex);
    _waiting.push_back(triggerId);
    _wake.notify_one();
}

void Recogniser::Remove(const std::string& triggerId) {
    _index.Remove(triggerId);
    remove(_folder / triggerId);
}

std::optional<std::string> Recogniser::Recognise(std::string_view frame) const {
    _reloaded.wait();
    const std::vector<std::string> ids = _store.PublishedTriggers();
    const std::unordered_set<std::string> published(ids.begin(), ids.end());
    return _index.Query({.Pixels = Decode(frame)}, [&](const std::string& id) { return published.contains(id); });
}

std::vector<std::string> Recogniser::Duplicates(const std::string& triggerId) const {
    _reloaded.wait();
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
    if (features) _index.Add(triggerId, *features);
    const Json outcome{{kStatus, features ? "Success" : "Failed"},
                       {"vuforiaTrackingRating", features ? features->Rating() : 0}};

    _store.Atomically([&] {
        // It may have been renamed or deleted meanwhile.
        auto trigger = _store.Find("Trigger", triggerId);
        if (!trigger) return Remove(triggerId);
        if ((*trigger)[kStatus] == outcome[kStatus]) return;
        trigger->update(outcome);
        _store.Put("Trigger", *trigger);
    });
} catch (const std::exception& error) {
    // Not the picture's fault, a full disk perhaps. The next start tries again.
    fmt::print(stderr, "Trigger {} could not be processed: {}\n", triggerId, error.what());
}

std::optional<tracking::TriggerFeatures> Recogniser::FeaturesOf(const Json& trigger) const {
    const std::filesystem::path kept = _folder / Text(trigger, "id");
    try {
        if (const auto bytes = ReadFile(kept)) return tracking::TriggerFeatures::Deserialise(*bytes);
    } catch (const tracking::CorruptFeatures&) {
        remove(kept);
    }
    try {
        auto features = tracking::TriggerFeatures::Extract(Decode(_files.Read(trigger["path"]).value_or("")));
        WriteFile(kept, features.Serialise());
        return features;
    } catch (const ImageError&) {
        return std::nullopt;
    } catch (const tracking::UnusablePicture&) {
        return std::nullopt;
    }
}

}  // namespace kestu::backend
