#include "tracking/finding/finder.h"

#include <algorithm>

#include "tracking/following/border.h"
#include "tracking/vision/pixels.h"

namespace kestu::tracking {
namespace {

// How much of a frame's detail is searched, which is what a search costs.
struct Look {
    double Pixels;
    int Features;
};

// A glance finds most prints; the closer look is for the small and the faint.
constexpr std::array<Look, 2> kLooks{{{480 * 270, 1200}, {736 * 414, 2500}}};

// How many of its nearest a feature is paired with, and how many suggestions are then checked.
constexpr int kNeighbours = 5;
constexpr std::size_t kChecks = 10;
constexpr int kPlacesPerTrigger = 6;
// The same two, when a picture may have many copies.
constexpr int kCopies = 64;
// Once a print is found, suggestions with less than this share of its weight are not worth checking.
constexpr double kRivalWeight = 0.25;

// Unrelated descriptors are hardly ever closer.
constexpr double kLeastChanceDistance = 1000;
constexpr double kMinPairingWeight = 0.02;
// Lets a faultless alignment of a smooth picture pass with next to no features behind it.
constexpr double kFreeSupport = 0.3;
// Two smooth pictures can half agree by chance, but then hardly ever with their edges in the same place.
constexpr double kBorderSupport = 4;
// Less than this in common is a shared logo or heading, not a print that is partly covered.
constexpr double kMinShare = 0.25;

std::vector<Feature> FeaturesOf(const cv::Mat1b& frame, Look look) {
    const cv::Mat1b view = ShrinkTo(frame, look.Pixels);
    return DetectFeatures(view, look.Features, Resizing(view.size(), frame.size()));
}

double BorderShareOf(const Alignment& place, double height, const FramePyramid& frame) {
    // At full size, noise and a little blur would hide an edge.
    const int level = frame.Levels.size() > 1 ? 1 : 0;
    return BorderShare(frame.Levels[level], Scaling(1. / (1 << level)) * place.ToFrame, height);
}

struct Suggestion {
    int Trigger;
    Consensus Group;
};

std::vector<Suggestion> Weightiest(const std::map<int, std::vector<Pairing>>& pairings, int places, std::size_t count) {
    std::vector<Suggestion> suggestions;
    for (const auto& [trigger, ofTrigger] : pairings) {
        for (const Consensus& group : FindConsensus(ofTrigger, places)) suggestions.push_back({trigger, group});
    }
    std::ranges::stable_sort(suggestions, std::greater(), [](const Suggestion& s) { return s.Group.Weight; });
    return {suggestions.begin(),
            suggestions.begin() + static_cast<std::ptrdiff_t>(std::min(count, suggestions.size()))};
}

}  // namespace

int Finder::Add(std::shared_ptr<const TriggerModel> model) {
    const int trigger = static_cast<int>(std::ranges::find(_models, nullptr) - _models.begin());
    if (trigger == std::ssize(_models)) _models.emplace_back();
    for (int i = 0; i < std::ssize(model->Features); ++i) _tree.Add(model->Features[i].Looks, {trigger, i});
    _models[trigger] = std::move(model);
    return trigger;
}

void Finder::Remove(int trigger) {
    for (const Feature& feature : _models[trigger]->Features) _tree.Remove(feature.Looks, trigger);
    _models[trigger] = nullptr;
}

std::optional<Finder::Find> Finder::Search(const FramePyramid& frame, const std::vector<bool>& allowed) const {
    PairingsByTrigger pairings;
    Prints prints;
    std::optional<Find> best;
    for (const Look& look : kLooks) {
        Pair(FeaturesOf(frame.Levels.front(), look), kNeighbours, allowed, pairings);
        double weightToRival = 0;
        for (const auto& [trigger, group] : Weightiest(pairings, kPlacesPerTrigger, kChecks)) {
            if (group.Weight < weightToRival) break;
            const std::optional<Find> find = Check(frame, trigger, group.Seed, pairings[trigger], prints);
            if (!find || (best && best->Place.Merit() >= find->Place.Merit())) continue;
            best = find;
            weightToRival = group.Weight * kRivalWeight;
        }
        if (best || static_cast<double>(frame.Levels.front().total()) <= look.Pixels) break;
    }
    return best;
}

std::vector<Finder::Find> Finder::SearchPictureOf(int trigger, const std::vector<bool>& allowed,
                                                  const std::stop_token& stop) const {
    const TriggerModel& model = *_models[trigger];
    const Homography toPixels = PlaneToPixels(model.Picture.size(), model.Height);
    std::vector<Feature> features(model.Features.begin(), model.Features.begin() + model.FrontCount);
    for (Feature& feature : features) {
        feature.At = Apply(toPixels, feature.At);
        feature.Axes = cv::Matx22f(SlopeAt(toPixels, {})) * feature.Axes;
    }
    const FramePyramid picture(model.Picture, Frame().FieldOfView);
    std::vector<Find> finds;
    // Each round sees only the nearest copies, so the next looks past those that this one checked.
    std::vector<bool> open = allowed;
    for (bool full = true; full && !stop.stop_requested();) {
        PairingsByTrigger pairings;
        Prints prints;
        Pair(features, kCopies, open, pairings);
        const std::vector<Suggestion> suggestions = Weightiest(pairings, 1, kCopies);
        for (const auto& [other, group] : suggestions) {
            if (stop.stop_requested()) break;
            if (const auto find = Check(picture, other, group.Seed, pairings[other], prints)) finds.push_back(*find);
            open[other] = false;
        }
        full = suggestions.size() == kCopies;
    }
    return finds;
}

void Finder::Pair(const std::vector<Feature>& features, int neighbours, const std::vector<bool>& allowed,
                  PairingsByTrigger& pairings) const {
    for (const Feature& feature : features) {
        const auto nearest = _tree.Nearest(feature.Looks, neighbours + 1, allowed);
        for (const auto& [label, distance] : nearest) {
            // The furthest stands for chance, unless copies of one picture have filled the list.
            const double weight = 1 - distance / std::max<double>(nearest.back().Distance, kLeastChanceDistance);
            if (weight < kMinPairingWeight) break;
            pairings[label.Trigger].emplace_back(_models[label.Trigger]->Features[label.Feature], feature, weight);
        }
    }
}

std::optional<Finder::Find> Finder::Check(const FramePyramid& frame, int trigger, const Pairing& seed,
                                          std::span<const Pairing> pairings, Prints& prints) const {
    const TriggerModel& model = *_models[trigger];
    const Mipmap& print = prints.try_emplace(trigger, model.Picture, cv::Size2d(1, model.Height)).first->second;
    const Homography guess = GrowHomography(seed, pairings, frame.Lens);
    Alignment place = AlignRoughGuess(print, frame, guess);
    // Features that are close together cannot tell which way the print is tilted.
    if (!place.IsBeyondDoubt()) {
        const Alignment other = AlignRoughGuess(print, frame, Flipped(guess, seed.OnPrint, frame.Lens));
        if (other.Merit() > place.Merit()) place = other;
    }
    if (place.Share < kMinShare) return std::nullopt;
    const double support =
        kFreeSupport + SupportFor(place.ToFrame, pairings) + kBorderSupport * BorderShareOf(place, model.Height, frame);
    if (place.Merit() * support < _minCertainty) return std::nullopt;
    return Find{trigger, place};
}

}  // namespace kestu::tracking
