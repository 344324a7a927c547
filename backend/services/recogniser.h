#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <latch>
#include <mutex>
#include <thread>

#include "backend/storage/file_store.h"
#include "backend/storage/store.h"
#include "tracking/trigger_index.h"

namespace kestu::backend {

/// Rates and indexes trigger pictures on a thread of its own, and tells which one a frame shows. Safe on any thread.
class Recogniser {
public:
    /// Reloads the index from the features kept in `folder`, and goes on with triggers that were left processing.
    Recogniser(Store& store, const FileStore& files, std::filesystem::path folder);

    /// The trigger's record will go from Processing to Success or Failed.
    void Add(const std::string& triggerId);
    void Remove(const std::string& triggerId);

    /// The id of a trigger with a published scene that the JPEG or PNG shows. Throws ImageError.
    std::optional<std::string> Recognise(std::string_view frame) const;
    std::vector<std::string> Duplicates(const std::string& triggerId) const;

private:
    std::optional<std::string> Next(const std::stop_token& stop);
    void Process(const std::string& triggerId);
    std::optional<tracking::TriggerFeatures> FeaturesOf(const Json& trigger) const;

    Store& _store;
    const FileStore& _files;
    std::filesystem::path _folder;
    tracking::TriggerIndex _index;
    /// Queries wait for it, or a known trigger could be missed just after a start.
    std::latch _reloaded{1};

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<std::string> _waiting;
    std::jthread _worker;
};

}  // namespace kestu::backend
