#include "tracking/vision/homography.h"

#include <algorithm>

#include <opencv2/calib3d.hpp>

namespace kestu::tracking {
namespace {

// OpenCV's camera has y down.
cv::Vec3d ToOpenCv(Vector v) {
    return {v.X, -v.Y, v.Z};
}

Vector FromOpenCv(const cv::Matx31d& v) {
    return {v(0), -v(1), v(2)};
}

// The part of a convex polygon on the `inward` side of the line through `edge`. Unlike cv::intersectConvexConvex, it
// needs no tolerance for edges that coincide.
std::vector<cv::Point2f> Clipped(const std::vector<cv::Point2f>& polygon, cv::Point2f inward, cv::Point2f edge) {
    std::vector<cv::Point2f> clipped;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const cv::Point2f from = polygon[i], to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = inward.dot(from - edge), toDepth = inward.dot(to - edge);
        if (fromDepth >= 0) clipped.push_back(from);
        if ((fromDepth >= 0) != (toDepth >= 0))
            clipped.push_back(from + (to - from) * (fromDepth / (fromDepth - toDepth)));
    }
    return clipped;
}

Pose ToPose(const Homography& h, double height, const cv::Matx33d& lens) {
    // The homography is all but rigid, so its columns are the pose. Starting there, rather than solving from the
    // corners alone, keeps to the one of a plane's two poses that the patches spoke for.
    const cv::Matx33d columns = lens.inv() * h;
    const cv::Vec3d x(columns.col(0).val), y(columns.col(1).val), z = cv::normalize(x.cross(y));
    const double scale = 2 / (cv::norm(x) + cv::norm(y));
    const cv::Matx33d axes(x[0] * scale, y[0] * scale, z[0], x[1] * scale, y[1] * scale, z[1], x[2] * scale,
                           y[2] * scale, z[2]);
    cv::Mat turn;
    cv::Rodrigues(axes, turn);
    cv::Mat shift(columns.col(2) * scale);

    std::vector<cv::Point3d> onPrint;
    std::vector<cv::Point2d> inFrame;
    for (const cv::Vec2d& corner : CornersOf(height)) {
        onPrint.emplace_back(corner[0], corner[1], 0);
        inFrame.emplace_back(Apply(h, corner));
    }
    cv::solvePnPRefineLM(onPrint, inFrame, lens, cv::noArray(), turn, shift);

    cv::Matx33d rotation;
    cv::Rodrigues(turn, rotation);
    return {.Position = FromOpenCv(shift),
            .Right = FromOpenCv(rotation.col(0)),
            .Up = FromOpenCv(-rotation.col(2)),
            .Forward = FromOpenCv(-rotation.col(1))};
}

}  // namespace

Homography PlaneToPixels(cv::Size size, double height) {
    return Affine(cv::Matx22d(size.width, 0, 0, size.height / height), {(size.width - 1) / 2., (size.height - 1) / 2.});
}

std::array<cv::Vec2d, 4> CornersOf(double height) {
    return {{{-0.5, -height / 2}, {0.5, -height / 2}, {0.5, height / 2}, {-0.5, height / 2}}};
}

bool FacesCamera(const Homography& h, double height) {
    // A corner much nearer than the centre lands absurdly far outside the frame.
    const double nearest = 0.05 * std::abs(h(2, 2));
    return cv::determinant(h) > 0 && std::ranges::all_of(CornersOf(height), [&](const cv::Vec2d& corner) {
               return DepthAt(h, corner) > nearest;
           });
}

std::vector<cv::Point2f> VisibleOutline(const Homography& h, double height, const cv::Rect2f& window) {
    if (!FacesCamera(h, height)) return {};
    std::vector<cv::Point2f> outline;
    for (const cv::Vec2d& corner : CornersOf(height)) outline.emplace_back(cv::Vec2f(Apply(h, corner)));
    outline = Clipped(outline, {1, 0}, window.tl());
    outline = Clipped(outline, {0, 1}, window.tl());
    outline = Clipped(outline, {-1, 0}, window.br());
    return Clipped(outline, {0, -1}, window.br());
}

cv::Matx33d LensOf(cv::Size frame, double fieldOfView) {
    if (!(fieldOfView > 0 && fieldOfView < 180)) throw std::invalid_argument("The field of view is out of range.");
    const double focalLength = frame.width / 2. / std::tan(fieldOfView * CV_PI / 360);
    return Scaling(focalLength, {(frame.width - 1) / 2., (frame.height - 1) / 2.});
}

Homography Flipped(const Homography& h, cv::Vec2d pivot, const cv::Matx33d& lens) {
    // Mirrored in the plane through the pivot that is square to the line of sight.
    const cv::Matx33d inCameraSpace = lens.inv() * h;
    const cv::Vec3d toPivot = inCameraSpace * cv::Vec3d(pivot[0], pivot[1], 1), sight = cv::normalize(toPivot);
    const cv::Matx33d fromPivot = inCameraSpace - toPivot * cv::Matx13d(0, 0, 1);
    return lens * (inCameraSpace - 2 * sight * sight.t() * fromPivot);
}

Homography ToHomography(const Pose& print, const cv::Matx33d& lens) {
    const cv::Vec3d x = ToOpenCv(print.Right), y = -ToOpenCv(print.Forward), origin = ToOpenCv(print.Position);
    return lens * cv::Matx33d(x[0], y[0], origin[0], x[1], y[1], origin[1], x[2], y[2], origin[2]);
}

Sighting ToSighting(const Homography& h, double height, const cv::Matx33d& lens) {
    Sighting sighting{.Print = ToPose(h, height, lens)};
    std::ranges::transform(CornersOf(height), sighting.Corners.begin(), [&](const cv::Vec2d& corner) {
        const cv::Vec2d pixel = Apply(h, corner);
        return Point{pixel[0], pixel[1]};
    });
    return sighting;
}

}  // namespace kestu::tracking
