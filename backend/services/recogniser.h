#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "backend/storage/file_store.h"
#include "backend/storage/store.h"
#include "tracking/trigger_index.h"

namespace kestu::backend {

/// Rates and indexes trigger pictures on a thread of its own, and tells which one a frame shows. Safe on any thread.
///
/// A picture has one owner. A trigger that shows the same picture as another user's trigger with a published scene
/// is Failed, so the scene that was published first goes on answering; when that one goes, the next may answer. A
/// user's own copies of a picture all stay Success, and the newest of them with a published scene answers.
class Recogniser {
public:
    /// Reloads the index from the features kept in `folder`, and goes on with triggers that were left processing.
    Recogniser(Store& store, const FileStore& files, std::filesystem::path folder);

    /// The trigger's record will go from Processing to Success or Failed.
    void Add(const std::string& triggerId);
    /// In the transaction that deletes the trigger, before its record goes.
    void Remove(const std::string& triggerId);
    /// In the transaction that published or unpublished a scene on these triggers.
    void Republished(const std::vector<std::string>& triggerIds);

    /// The id of a trigger with a published scene that the JPEG or PNG shows. Throws ImageError.
    std::optional<std::string> Recognise(std::string_view frame) const;
    std::vector<std::string> Duplicates(const std::string& triggerId) const;

private:
    /// What decides who may answer for a picture, as the records have it.
    struct Standing {
        std::string User, Created, Status;
        bool Published = false, Indexed = false;

        bool Holds() const { return Indexed && Published && Status == "Success"; }
    };
    using Standings = std::map<std::string, Standing>;
    using Test = std::function<bool(const std::string& triggerId, const Standing&)>;

    std::optional<std::string> Next(const std::stop_token& stop);
    void Process(const std::string& triggerId);
    std::optional<tracking::TriggerFeatures> KeptFeatures(const std::string& triggerId);
    std::optional<tracking::TriggerFeatures> FeaturesOf(const Json& trigger);

    // These run inside a transaction, which keeps the indexes, the statuses and the scenes in step.
    Standings Survey() const;
    std::vector<std::string> DuplicatesWhere(const std::string& triggerId, const Standings& standings,
                                             const Test& test) const;
    /// After the trigger's picture or scene changed: it, and the other users' copies it may block or free.
    void Settle(const std::string& triggerId, Standings& standings);
    /// Failed if another user's copy holds the picture, else Success.
    void Decide(const std::string& triggerId, Standings& standings);
    /// Lets the newest of the owner's copies that hold the picture answer, and none of the others.
    void ChooseAnswer(const std::string& triggerId, const Standings& standings);
    void Forget(const std::string& triggerId);

    Store& _store;
    const FileStore& _files;
    std::filesystem::path _folder;
    /// Every trigger with features, for duplicates.
    tracking::TriggerIndex _index;
    /// Only those that may answer, so that copies cost a query nothing.
    tracking::TriggerIndex _answering;
    std::map<std::string, tracking::TriggerFeatures> _features;
    std::set<std::string> _answers;

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<std::string> _waiting;
    std::jthread _worker;
};

}  // namespace kestu::backend
