#include "tracking/vision/homography_fit.h"

namespace kestu::tracking {
namespace {

// The unknowns are the first eight elements of D in start * (I + D).
using Change = cv::Vec<double, 8>;

// How far each may be expected to go: a shift is all but free, a change of perspective is not.
const Change kExpectedChange(0.1, 0.1, 1, 0.1, 0.1, 1, 0.1, 0.1);
// The stretch and the shear that paper and lens may be expected to show.
constexpr double kExpectedStrain = 0.001;
// A strain found beyond that is pulled back with the force of a reading this many deviations off.
constexpr double kStrainPull = 3;
// At this misfit an observation has a quarter of its weight left.
constexpr double kOutlierMisfit = 6;
constexpr int kSettlingRounds = 2;

struct NormalEquations {
    void Add(const Change& slope, double error, double weight) {
        for (int row = 0; row < Change::channels; ++row) {
            const double weighted = slope[row] * weight;
            for (int column = 0; column < Change::channels; ++column) Left(row, column) += weighted * slope[column];
            Right[row] += weighted * error;
        }
    }

    cv::Matx<double, 8, 8> Left;
    Change Right;
};

Homography Changed(const Homography& start, const Change& d) {
    return start * Homography(1 + d[0], d[1], d[2], d[3], 1 + d[4], d[5], d[6], d[7], 1);
}

cv::Matx22d InformationOf(const Observation& observation, double slack) {
    return (observation.Covariance + cv::Matx22d::eye() * (slack * slack)).inv();
}

void AddObservation(NormalEquations& equations, const Observation& observation, const Homography& start,
                    const Homography& current, double slack) {
    const double depth = DepthAt(current, observation.OnPrint);
    if (depth <= 0) return;
    const cv::Vec2d at = Apply(current, observation.OnPrint), error = observation.InFrame - at;
    const cv::Matx22d information = InformationOf(observation, slack);
    const double trust = 1 / (1 + error.dot(information * error) / kOutlierMisfit);

    const auto add = [&](cv::Vec2d direction, double weight) {
        const cv::Vec3d g = start.t() * cv::Vec3d(direction[0], direction[1], -direction.dot(at)) / depth;
        const double x = observation.OnPrint[0], y = observation.OnPrint[1];
        equations.Add({g[0] * x, g[0] * y, g[0], g[1] * x, g[1] * y, g[1], g[2] * x, g[2] * y}, direction.dot(error),
                      weight * trust * trust);
    };
    // The information's LDL factors turn the observation into two independent readings.
    const double lean = information(0, 1) / information(0, 0);
    add({1, lean}, information(0, 0));
    add({0, 1}, information(1, 1) - lean * information(0, 1));
}

// Zero when the print's axes are equally long and at right angles in space.
cv::Vec2d StrainOf(const cv::Matx33d& inCameraSpace) {
    const auto x = inCameraSpace.col(0), y = inCameraSpace.col(1);
    return cv::Vec2d(x.dot(x) - y.dot(y), 2 * x.dot(y)) / (x.dot(x) + y.dot(y));
}

void AddExpectations(NormalEquations& equations, const cv::Matx33d& startInCameraSpace, const Change& change) {
    constexpr double kNudge = 1e-6;
    const cv::Vec2d strain = StrainOf(Changed(startInCameraSpace, change));
    Change stretchSlope, shearSlope;
    for (int i = 0; i < Change::channels; ++i) {
        Change unit;
        unit[i] = 1;
        equations.Add(unit, -change[i], 1 / (kExpectedChange[i] * kExpectedChange[i]));
        const cv::Vec2d slope = (StrainOf(Changed(startInCameraSpace, change + unit * kNudge)) - strain) / kNudge;
        stretchSlope[i] = slope[0];
        shearSlope[i] = slope[1];
    }
    const double weight = 1 / (kExpectedStrain * kExpectedStrain + strain.dot(strain) / (kStrainPull * kStrainPull));
    equations.Add(stretchSlope, -strain[0], weight);
    equations.Add(shearSlope, -strain[1], weight);
}

}  // namespace

double Observation::Misfit(const Homography& h, double slack) const {
    const cv::Vec2d error = InFrame - Apply(h, OnPrint);
    return error.dot(InformationOf(*this, slack) * error);
}

Homography FitHomography(std::span<const Observation> observations, const Homography& start, const cv::Matx33d& lens,
                         Slack slack) {
    // Halving the slack each round lets the majority draw the fit in before the rest are shut out.
    const int rounds = cvCeil(std::log2(std::max(1., slack.First / slack.Last))) + kSettlingRounds;
    Change change;
    for (int round = 0; round < rounds; ++round) {
        const double allowed = std::max(slack.Last, std::ldexp(slack.First, -round));
        const Homography current = Changed(start, change);
        NormalEquations equations;
        for (const Observation& seen : observations) AddObservation(equations, seen, start, current, allowed);
        AddExpectations(equations, lens.inv() * start, change);
        change += equations.Left.solve(equations.Right, cv::DECOMP_CHOLESKY);
    }
    const Homography fitted = Changed(start, change);
    return fitted * (1 / std::abs(fitted(2, 2)));
}

}  // namespace kestu::tracking
