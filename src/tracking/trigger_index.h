#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "tracking/frame.h"
#include "tracking/trigger_features.h"

namespace kestu::tracking {

/// Tells which of many triggers a frame shows. Safe on any thread; queries run side by side.
class TriggerIndex {
public:
    /// Whether the trigger with this id may be an answer; empty allows all. It is asked about every trigger, on the
    /// caller's thread, so it should be quick, and it must not use the index.
    using Filter = std::function<bool(const std::string& id)>;

    TriggerIndex();
    ~TriggerIndex();

    /// Replaces what was there under the same id.
    void Add(const std::string& id, const TriggerFeatures& features);
    /// Does nothing for an unknown id.
    void Remove(const std::string& id);

    /// The id of the trigger that shows best in the frame, if any shows.
    std::optional<std::string> Query(const Frame& frame, const Filter& filter = {}) const;
    /// The other triggers that a camera could take for this one, in order of id. None for an unknown id. A stop ends
    /// the search early, with what it found so far.
    std::vector<std::string> Duplicates(const std::string& id, const Filter& filter = {},
                                        const std::stop_token& stop = {}) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// Whether the frame is so dark or plain that nothing could be recognised in it, as behind a covered lens.
bool IsBlank(const Image& frame);

}  // namespace kestu::tracking
