/*
 * Maps the ids of triggers to the numbers under which a finder holds them, and answers searches
 * with ids. Changes enter with a unique lock and queries with a shared one. Each keeps its lock to
 * the end of the call, so a number still belongs to its id when it is looked up. A filter becomes
 * one flag per number before the search.
 */
#include "tracking/trigger_index.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

#include "tracking/finding/finder.h"
#include "tracking/vision/pixels.h"

namespace kestu::tracking {

// A wrong answer opens a stranger's scene, while a missing one only costs another frame.
constexpr double kMinCertainty = 9;

struct TriggerIndex::State {
    std::vector<bool> Allowed(const Filter& filter) const {
        std::vector<bool> allowed(Triggers.Numbers());
        // A number that no id holds any more stays false.
        for (const auto& [id, number] : Numbers) allowed[number] = !filter || filter(id);
        return allowed;
    }

    const std::string& IdOf(int number) const {
        // Walks the entries in turn and needs the number to be among them, as the end has no id to
        // return.
        return std::ranges::find(Numbers, number, [](const auto& entry) { return entry.second; })->first;
    }

    void Remove(const std::string& id) {
        if (const auto entry = Numbers.extract(id)) Triggers.Remove(entry.mapped());
    }

    // A shared mutex lets overlapping queries keep a change waiting for ever, so all queue at this one first.
    template <template <class> class Lock>
    Lock<std::shared_mutex> Enter() {
        // Let go on return, once Access is held. Queries can thus overlap, but those that arrive
        // after a waiting change queue behind it.
        const std::lock_guard turn(Queue);
        return Lock(Access);
    }

    std::mutex Queue;
    std::shared_mutex Access;
    Finder Triggers{kMinCertainty};
    std::map<std::string, int> Numbers;
};

TriggerIndex::TriggerIndex() : _state(std::make_unique<State>()) {}

TriggerIndex::~TriggerIndex() = default;

void TriggerIndex::Add(const std::string& id, const TriggerFeatures& features) {
    const auto lock = _state->Enter<std::unique_lock>();
    // Without this, emplace would keep the old number of an id already present.
    _state->Remove(id);
    _state->Numbers.emplace(id, _state->Triggers.Add(features._model));
}

void TriggerIndex::Remove(const std::string& id) {
    const auto lock = _state->Enter<std::unique_lock>();
    _state->Remove(id);
}

std::optional<std::string> TriggerIndex::Query(const Frame& frame, const Filter& filter) const {
    // Done before locking, so that a change need not wait for it.
    const FramePyramid pyramid(ToGrey(frame.Pixels), frame.FieldOfView);
    const auto lock = _state->Enter<std::shared_lock>();
    const auto find = _state->Triggers.Search(pyramid, _state->Allowed(filter));
    if (!find) return std::nullopt;
    return _state->IdOf(find->Trigger);
}

std::vector<std::string> TriggerIndex::Duplicates(const std::string& id, const Filter& filter,
                                                  const std::stop_token& stop) const {
    const auto lock = _state->Enter<std::shared_lock>();
    const auto entry = _state->Numbers.find(id);
    if (entry == _state->Numbers.end()) return {};
    std::vector<bool> allowed = _state->Allowed(filter);
    // Otherwise the trigger could be reported as its own duplicate.
    allowed[entry->second] = false;
    std::set<std::string> ids;
    for (const auto& find : _state->Triggers.SearchPictureOf(entry->second, allowed, stop)) {
        ids.insert(_state->IdOf(find.Trigger));
    }
    return {ids.begin(), ids.end()};
}

bool IsBlank(const Image& frame) {
    // Shrinking averages the sensor's noise away.
    constexpr double kPixels = 64 * 36;
    constexpr double kMinRange = 8;
    if (frame.Empty()) return true;
    double darkest, brightest;
    cv::minMaxLoc(ShrinkTo(ToGrey(frame), kPixels), &darkest, &brightest);
    // A spread from 40 to 47 is blank, one from 40 to 48 is not.
    return brightest - darkest < kMinRange;
}

}  // namespace kestu::tracking
