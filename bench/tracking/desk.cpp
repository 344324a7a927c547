/*
 * Renders one photograph on the simulated desk sixty times from an orbiting viewpoint, and reports
 * the median time of a render.
 */
#include "tracking/figures.h"
#include "tracking/measure.h"
#include "tracking/pictures.h"
#include "tracking/simulated_desk.h"

namespace kestu::bench {

void ReportDesk(const Material& material) {
    constexpr unsigned kFrames = 60;
    const tracking::SimulatedDesk desk(ToImage(material.Photographs.front().Pixels.ToBitmap()));
    tracking::Viewpoint viewpoint = desk.Overview(kFrameWidth, kFrameHeight);
    std::vector<double> milliseconds;
    for (unsigned number = 0; number < kFrames; ++number) {
        milliseconds.push_back(Timed([&] { return desk.Render(viewpoint, kFrameWidth, kFrameHeight, number); }).second);
        // Outside the timed call, so only Render counts.
        viewpoint.Orbit(2, 0.5);
    }
    Report("desk.render_time", Median(milliseconds), "ms");
}

}  // namespace kestu::bench
