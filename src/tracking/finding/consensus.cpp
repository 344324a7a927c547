#include "tracking/finding/consensus.h"

#include <algorithm>

#include "tracking/vision/homography_fit.h"

namespace kestu::tracking {
namespace {

constexpr int kSeeds = 60;
// One pairing's slope is rough, and perspective changes it across the print. A share of the slope's size.
constexpr double kSlopeTolerance = 0.5;
// Squared, what the two allow of a slope's size against the seed's, with room for rounding.
constexpr double kSmallestSlopeSize = (1 - kSlopeTolerance) * (1 - kSlopeTolerance) * 0.99;
constexpr double kLargestSlopeSize = (1 + kSlopeTolerance) * (1 + kSlopeTolerance) * 1.01;
// How far off a pairing may be, as a share of its distance from the seed, in each round of growing.
constexpr std::array kPlaceTolerances{0.25, 0.25, 0.12, 0.05};
// How well a feature is placed, in frame pixels.
constexpr double kFeatureError = 2;
// Features closer than this on the print are one spot, found again in another view or direction.
constexpr double kSameSpot = 0.015;

template <class T>
double SquaredLength(const T& value) {
    return value.dot(value);
}

Homography AffineOf(const Pairing& pairing) {
    return Affine(pairing.Slope, pairing.InFrame - pairing.Slope * pairing.OnPrint);
}

bool Agrees(const Pairing& pairing, const Homography& h, const cv::Vec2d& seedInFrame, double tolerance) {
    const double allowed =
        tolerance * tolerance * SquaredLength(pairing.InFrame - seedInFrame) + 4 * kFeatureError * kFeatureError;
    if (SquaredLength(pairing.InFrame - Apply(h, pairing.OnPrint)) > allowed) return false;
    const cv::Matx22d slope = SlopeAt(h, pairing.OnPrint);
    return SquaredLength(pairing.Slope - slope) < kSlopeTolerance * kSlopeTolerance * SquaredLength(slope);
}

// Those that agree, each spot only once. Those that `mayAgree` rules out are not looked at.
std::vector<Pairing> Gather(std::span<const Pairing> pairings, const Homography& h, const cv::Vec2d& seedInFrame,
                            double tolerance, const auto& mayAgree) {
    std::vector<Pairing> members;
    for (const Pairing& pairing : pairings) {
        if (!mayAgree(pairing)) continue;
        const auto repeats = [&](const Pairing& member) {
            return member.InFrame == pairing.InFrame ||
                   SquaredLength(member.OnPrint - pairing.OnPrint) < kSameSpot * kSameSpot;
        };
        if (Agrees(pairing, h, seedInFrame, tolerance) && std::ranges::none_of(members, repeats)) {
            members.push_back(pairing);
        }
    }
    return members;
}

constexpr auto kAnyMayAgree = [](const Pairing&) { return true; };

double WeightOf(std::span<const Pairing> members) {
    double weight = 0;
    for (const Pairing& member : members) weight += member.Weight;
    return weight;
}

}  // namespace

Pairing::Pairing(const Feature& onPrint, const Feature& inFrame, double weight)
    : OnPrint(onPrint.At), InFrame(inFrame.At), Slope(inFrame.Axes * onPrint.Axes.inv()), Weight(weight) {}

std::vector<Consensus> FindConsensus(std::vector<Pairing> pairings, int count) {
    std::ranges::stable_sort(pairings, std::greater(), &Pairing::Weight);
    std::vector<Consensus> groups;
    std::vector<double> slopeSizes;
    while (std::ssize(groups) < count && !pairings.empty()) {
        // Every seed is tried on every pairing. Agreeing slopes differ by less than half the seed's, so their sizes
        // are within half of it too, and that is quicker to tell.
        slopeSizes.clear();
        for (const Pairing& pairing : pairings) slopeSizes.push_back(SquaredLength(pairing.Slope));
        Consensus best{pairings.front(), 0};
        for (const Pairing& seed : std::span(pairings).first(std::min<std::size_t>(kSeeds, pairings.size()))) {
            const double size = slopeSizes[&seed - pairings.data()];
            const auto mayAgree = [&, low = size * kSmallestSlopeSize,
                                   high = size * kLargestSlopeSize](const Pairing& pairing) {
                const double other = slopeSizes[&pairing - pairings.data()];
                return other > low && other < high;
            };
            const double weight =
                WeightOf(Gather(pairings, AffineOf(seed), seed.InFrame, kPlaceTolerances.front(), mayAgree));
            if (weight > best.Weight) best = {seed, weight};
        }
        std::erase_if(pairings, [&, h = AffineOf(best.Seed)](const Pairing& pairing) {
            return Agrees(pairing, h, best.Seed.InFrame, kPlaceTolerances.front());
        });
        groups.push_back(best);
    }
    return groups;
}

Homography GrowHomography(const Pairing& seed, std::span<const Pairing> pairings, const cv::Matx33d& lens) {
    const double printSize = std::sqrt(SquaredLength(seed.Slope) / 2);
    Homography h = AffineOf(seed);
    for (double tolerance : kPlaceTolerances) {
        std::vector<Observation> observations;
        for (const Pairing& member : Gather(pairings, h, seed.InFrame, tolerance, kAnyMayAgree)) {
            observations.push_back(
                {member.OnPrint, member.InFrame, cv::Matx22d::eye() * kFeatureError * kFeatureError});
        }
        h = FitHomography(observations, h, lens, {printSize * tolerance / 4, kFeatureError / 2});
    }
    return h;
}

double SupportFor(const Homography& h, std::span<const Pairing> pairings) {
    return WeightOf(Gather(pairings, h, {}, 0, kAnyMayAgree));
}

}  // namespace kestu::tracking
