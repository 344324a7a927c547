#pragma once

#include <condition_variable>
#include <cstdint>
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
/// A picture has one owner: of the copies of a picture that have a published scene, the oldest trigger holds it, and
/// the copies of other users are Failed, naming that trigger. The holder's own copies all stay Success, and the newest
/// of them with a published scene answers.
///
/// Searching for copies takes long, so it runs on that thread, outside the store's lock, and what it finds is written
/// in a short transaction of its own. The triggers whose copies are still to be settled are kept in the store, and a
/// start settles them.
class Recogniser {
public:
    /// Reloads the index from the features kept in `folder`, and goes on with the work that was left undone.
    Recogniser(Store& store, const FileStore& files, std::filesystem::path folder);
    ~Recogniser();

    /// The trigger's record will go from Processing to Success or Failed.
    void Add(const std::string& triggerId);
    /// In the transaction that deletes the trigger. Once it commits, waits until its copies are settled.
    void Remove(const std::string& triggerId);
    /// In the transaction that published or unpublished a scene on these triggers. Once it commits, waits until their
    /// copies are settled.
    void Republished(const std::vector<std::string>& triggerIds);
    /// Leaves the work at hand to the next start, and lets those who wait for it go.
    void Stop();

    /// The id of a trigger with a published scene that the JPEG or PNG shows. Throws ImageError.
    std::optional<std::string> Recognise(std::string_view frame) const;
    std::vector<std::string> Duplicates(const std::string& triggerId) const;

private:
    /// What decides who may answer for a picture, as the records have it.
    struct Standing {
        std::string User, Created, Status, HeldBy;
        bool Published = false, Indexed = false;

        bool Holds() const { return Indexed && Published && Status == "Success"; }
        bool operator==(const Standing&) const = default;
    };
    using Standings = std::map<std::string, Standing>;
    using Test = std::function<bool(const std::string& triggerId, const Standing&)>;

    struct Job {
        /// Processes the trigger, rather than settling the copies of these.
        bool Processes = false;
        std::vector<std::string> Triggers;
        /// The marks in the store that say that these triggers are still to be settled, by trigger.
        std::map<std::string, std::string> Marks;
        std::uint64_t Number = 0;
    };

    std::uint64_t Queue(Job job);
    /// Until the job is done, or the work stops, or a while has passed.
    void Await(std::uint64_t job);
    std::optional<Job> Next(const std::stop_token& stop);
    void Finish(const Job& job);
    /// Marks them to be settled, in the transaction at hand, and settles them once it commits.
    void Unsettle(const std::vector<std::string>& triggerIds);

    void Process(const std::string& triggerId);
    /// Decides the triggers, their copies and those they held off again, and who of them answers.
    void Settle(const Job& job);
    std::optional<tracking::TriggerFeatures> KeptFeatures(const std::string& triggerId);
    std::optional<tracking::TriggerFeatures> FeaturesOf(const Json& trigger);

    Standings Survey() const;
    static bool SameIndexed(const Standings& now, const Standings& before);
    std::vector<std::string> DuplicatesWhere(const std::string& triggerId, const Standings& standings,
                                             const Test& test) const;
    /// The oldest copy with a published scene, if it is older than the trigger and another user's.
    std::optional<std::string> HolderOf(const std::string& triggerId, const Standings& standings) const;
    /// Lets the newest of the owner's copies that hold the picture answer, and none of the others.
    void ChooseAnswer(const std::string& triggerId, const Standings& standings, std::set<std::string>& answers) const;
    void Forget(const std::string& triggerId);

    Store& _store;
    const FileStore& _files;
    std::filesystem::path _folder;
    /// Every trigger with features, for duplicates.
    tracking::TriggerIndex _index;
    /// Only those that may answer, so that copies cost a query nothing.
    tracking::TriggerIndex _answering;
    // These two are the worker's once it runs.
    std::map<std::string, tracking::TriggerFeatures> _features;
    std::set<std::string> _answers;

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _done;
    std::deque<Job> _waiting;
    std::uint64_t _queued = 0, _finished = 0;
    bool _stopped = false;
    /// Ends a search early; what it found then is not used.
    std::stop_source _stopping;
    std::jthread _worker;
};

}  // namespace kestu::backend
