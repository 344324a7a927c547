#include "tracking/following/follower.h"

#include "tracking/following/slide_search.h"

namespace kestu::tracking {
namespace {

// An alignment whose share falls below this part of the last frame's may have slipped.
constexpr double kSteadyShare = 0.85;
// Every so many frames, see whether a repeating pattern is being followed one step off.
constexpr unsigned kRecheckInterval = 8;
// In widths of the print.
constexpr double kSamePlace = 0.04;

// The shift, turn and zoom in the frame from one place to the other. Carrying a change of tilt forward as well would
// mostly carry its noise.
Homography MotionBetween(const Homography& from, const Homography& to) {
    const cv::Matx22d change = SlopeAt(to, {}) * SlopeAt(from, {}).inv();
    const double along = (change(0, 0) + change(1, 1)) / 2, across = (change(1, 0) - change(0, 1)) / 2;
    const cv::Matx22d turn(along, -across, across, along);
    return Affine(turn, Apply(to, {}) - turn * Apply(from, {}));
}

// The blur of a shutter that is open for half of the way: a line's variance is a twelfth of its length squared.
cv::Matx22d StreakBetween(const Homography& from, const Homography& to) {
    const cv::Vec2d streak = (Apply(to, {}) - Apply(from, {})) / 2;
    return streak * streak.t() * (1. / 12);
}

}  // namespace

void Follower::StartFrom(const Homography& toFrame) {
    _last = Alignment{.ToFrame = toFrame};
    _inView = true;
    _framesSeen = 0;
    _motion = Homography::eye();
}

std::optional<Homography> Follower::Follow(const FramePyramid& frame) {
    if (!_last) return std::nullopt;
    const Alignment place = Locate(frame, *_last);
    _inView = place.Holds();
    _framesSeen = _inView ? _framesSeen + 1 : 0;
    _motion = _framesSeen > 1 ? MotionBetween(_last->ToFrame, place.ToFrame) : Homography::eye();
    if (!_inView) return std::nullopt;
    _last = place;
    return place.ToFrame;
}

Alignment Follower::Locate(const FramePyramid& frame, const Alignment& lastPlace) const {
    const Homography& last = lastPlace.ToFrame;
    const Homography expected = _motion * last;
    Alignment best = Align(_print, frame, expected, StreakBetween(last, expected));
    if (best.IsBeyondDoubt() || (IsSteady(best, lastPlace) && _framesSeen % kRecheckInterval != 0)) return best;
    if (!_inView && !best.Convinces()) best = {};

    for (const Homography& place : SlideSearch(_print, frame, last)) {
        if (IsSteady(best, lastPlace) && cv::norm(Apply(best.ToFrame.inv() * place, {})) < kSamePlace) continue;
        const cv::Matx22d blur = _framesSeen > 0 ? StreakBetween(last, place) : cv::Matx22d();
        const Alignment other = AlignRoughGuess(_print, frame, place, blur);
        if (other.Convinces() && other.Merit() > best.Merit()) best = other;
        if (best.IsBeyondDoubt()) break;
    }
    return best;
}

bool Follower::IsSteady(const Alignment& place, const Alignment& last) const {
    return _framesSeen > 0 && place.Holds() && place.Share >= last.Share * kSteadyShare;
}

}  // namespace kestu::tracking
