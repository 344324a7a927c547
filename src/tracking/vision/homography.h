#pragma once

#include <array>

#include <opencv2/core.hpp>

#include "tracking/frame.h"

namespace kestu::tracking {

/// Takes the print's plane to frame pixels. On the plane, the origin is the print's centre, x is right, y is down, and
/// the print is 1 wide. The third coordinate of a result is positive in front of the camera.
using Homography = cv::Matx33d;

inline double DepthAt(const Homography& h, cv::Vec2d point) {
    return h(2, 0) * point[0] + h(2, 1) * point[1] + h(2, 2);
}

inline cv::Vec2d Apply(const Homography& h, cv::Vec2d point) {
    const cv::Vec3d mapped = h * cv::Vec3d(point[0], point[1], 1);
    return cv::Vec2d(mapped[0], mapped[1]) / mapped[2];
}

/// The derivative of Apply.
inline cv::Matx22d SlopeAt(const Homography& h, const cv::Vec2d& point) {
    const cv::Vec2d to = Apply(h, point);
    return cv::Matx22d(h(0, 0) - to[0] * h(2, 0), h(0, 1) - to[0] * h(2, 1),  //
                       h(1, 0) - to[1] * h(2, 0), h(1, 1) - to[1] * h(2, 1)) *
           (1 / DepthAt(h, point));
}

inline Homography Affine(const cv::Matx22d& linear, cv::Vec2d shift) {
    return {linear(0, 0), linear(0, 1), shift[0], linear(1, 0), linear(1, 1), shift[1], 0, 0, 1};
}

inline Homography Scaling(double scale, const cv::Vec2d& shift = {}) {
    return Affine({scale, 0, 0, scale}, shift);
}

/// For a picture of `size` pixels that shows just a print of the given height.
Homography PlaneToPixels(cv::Size size, double height);

/// From a picture's pixels to those of the same picture at another size.
inline Homography Resizing(cv::Size from, cv::Size to) {
    return PlaneToPixels(to, 1) * PlaneToPixels(from, 1).inv();
}

/// The corners of a print of the given height, clockwise from the top left.
std::array<cv::Vec2d, 4> CornersOf(double height);

/// Whether the whole print is in front of the camera and shows it its face.
bool FacesCamera(const Homography& h, double height);

/// The part of the print that lies within `window`, as a polygon in frame pixels; empty if it does not face the camera.
std::vector<cv::Point2f> VisibleOutline(const Homography& h, double height, const cv::Rect2f& window);

/// The camera matrix. Throws std::invalid_argument unless the field of view lies between 0 and 180 degrees.
cv::Matx33d LensOf(cv::Size frame, double fieldOfView);

/// The other pose of the print that looks the same around `pivot`, on its plane: tilted as far, the opposite way.
Homography Flipped(const Homography& h, cv::Vec2d pivot, const cv::Matx33d& lens);

Homography ToHomography(const Pose& print, const cv::Matx33d& lens);
Sighting ToSighting(const Homography& h, double height, const cv::Matx33d& lens);

}  // namespace kestu::tracking
