/*
 * Pairs a follower with a finder for the same picture and turns the print-to-frame homographies of
 * either into sightings. Follow depends on where the follower was last left. Search uses only the
 * finder and the height, which Follow and Resume leave alone, so it can overlap with them. Resume
 * carries a search's result over to the follower.
 */
#include "tracking/tracker.h"

#include <opencv2/imgproc.hpp>

#include "tracking/finding/finder.h"
#include "tracking/following/follower.h"
#include "tracking/vision/pixels.h"

namespace kestu::tracking {
namespace {

// Enough for a camera so close that it sees only a part of the print.
constexpr double kReferencePixels = 1024 * 768;
// Lower than the index's, as there is no other trigger to be mistaken for this one.
constexpr double kMinCertainty = 3;

}  // namespace

struct Tracker::State {
    double Height;
    Follower Following;
    Finder Finding{kMinCertainty};
};

Tracker::Tracker(const Image& picture) {
    const auto model = std::make_shared<TriggerModel>(TriggerModel::Of(picture));
    const Mipmap print(ToReference(picture, kReferencePixels), {1, model->Height});
    _state = std::make_unique<State>(model->Height, Follower(print));
    _state->Finding.Add(model);
}

Tracker::~Tracker() = default;

std::optional<Sighting> Tracker::Track(const Frame& frame) {
    if (auto followed = Follow(frame)) return followed;
    const auto found = Search(frame);
    if (!found) return std::nullopt;
    Resume(*found);
    // The answer comes from the follower even after a search, so it can still be nothing when the
    // finder saw the print.
    return Follow(frame);
}

std::optional<Sighting> Tracker::Follow(const Frame& frame) {
    const FramePyramid pyramid(ToGrey(frame.Pixels), frame.FieldOfView);
    const auto toFrame = _state->Following.Follow(pyramid);
    if (!toFrame) return std::nullopt;
    return ToSighting(*toFrame, _state->Height, pyramid.Lens);
}

std::optional<Sighting> Tracker::Search(const Frame& frame) const {
    const FramePyramid pyramid(ToGrey(frame.Pixels), frame.FieldOfView);
    // One flag, for the single trigger that the constructor added.
    const auto find = _state->Finding.Search(pyramid, {true});
    if (!find) return std::nullopt;
    return ToSighting(find->Place.ToFrame, _state->Height, pyramid.Lens);
}

void Tracker::Resume(const Sighting& sighting) {
    std::vector<cv::Point2f> onPrint, inFrame;
    // Both lists need the same order of corners, as they are matched pair by pair. ToSighting
    // fills Corners in the order of CornersOf.
    for (const cv::Vec2d& corner : CornersOf(_state->Height)) onPrint.emplace_back(cv::Vec2f(corner));
    for (const Point& corner : sighting.Corners) inFrame.emplace_back(corner.X, corner.Y);
    _state->Following.StartFrom(cv::getPerspectiveTransform(onPrint, inFrame));
}

}  // namespace kestu::tracking
