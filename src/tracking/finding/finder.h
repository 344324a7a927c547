#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stop_token>

#include "tracking/finding/consensus.h"
#include "tracking/finding/descriptor_tree.h"
#include "tracking/finding/trigger_model.h"
#include "tracking/following/alignment.h"

namespace kestu::tracking {

/// Looks for any of its triggers in a frame: features suggest where one may lie, and alignment checks.
/// The const operations may run on several threads at once.
class Finder {
public:
    struct Find {
        int Trigger;
        Alignment Place;
    };

    /// `minCertainty` is what an alignment's merit, times its support from features and edges, must come to.
    /// Chance seldom gets past 2; a smooth picture and its mirror image have been seen to reach 7.
    explicit Finder(double minCertainty) : _minCertainty(minCertainty) {}

    /// Gives the trigger's number: the lowest that is free.
    int Add(std::shared_ptr<const TriggerModel> model);
    void Remove(int trigger);

    /// One more than the highest number ever given.
    std::size_t Numbers() const { return _models.size(); }

    /// The best of the triggers whose numbers are set in `allowed`.
    std::optional<Find> Search(const FramePyramid& frame, const std::vector<bool>& allowed) const;
    /// All that show in the picture of `trigger`, or those found until the stop.
    std::vector<Find> SearchPictureOf(int trigger, const std::vector<bool>& allowed,
                                      const std::stop_token& stop = {}) const;

private:
    using PairingsByTrigger = std::map<int, std::vector<Pairing>>;

    void Pair(const std::vector<Feature>& features, int neighbours, const std::vector<bool>& allowed,
              PairingsByTrigger& pairings) const;
    /// The triggers' pictures as checks see them, made as they are needed.
    using Prints = std::map<int, Mipmap>;

    std::optional<Find> Check(const FramePyramid& frame, int trigger, const Pairing& seed,
                              std::span<const Pairing> pairings, Prints& prints) const;

    double _minCertainty;
    std::vector<std::shared_ptr<const TriggerModel>> _models;
    DescriptorTree _tree;
};

}  // namespace kestu::tracking
