#include "engine/media/ffmpeg/tone_mapper.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/core.h>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/mastering_display_metadata.h>
}

namespace kestu::inline engine {

namespace ffmpeg {
namespace {

constexpr const char* kProblem = "A picture of the video cannot be tone-mapped";
/// In nits: where HDR puts diffuse white (ITU-R BT.2408), which SDR shows as its white.
constexpr double kReferenceWhite = 203;
/// In nits: HLG's nominal peak, and what a PQ clip that does not say is taken to reach.
constexpr double kUsualPeak = 1000;

/// The brightest that the picture says it holds, in nits.
double PeakOf(const AVFrame& picture) {
    if (picture.color_trc != AVCOL_TRC_SMPTE2084) return kUsualPeak;
    if (const AVFrameSideData* data = av_frame_get_side_data(&picture, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL)) {
        if (const auto& light = *reinterpret_cast<const AVContentLightMetadata*>(data->data); light.MaxCLL > 0)
            return light.MaxCLL;
    }
    if (const AVFrameSideData* data = av_frame_get_side_data(&picture, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA)) {
        const auto& display = *reinterpret_cast<const AVMasteringDisplayMetadata*>(data->data);
        if (display.has_luminance && av_q2d(display.max_luminance) > 0) return av_q2d(display.max_luminance);
    }
    return kUsualPeak;
}

/// Of the colours that the picture leaves unsaid, what a phone's HDR clip means.
std::string AssumedInput(const AVFrame& picture) {
    std::string assumed;
    if (picture.color_primaries == AVCOL_PRI_UNSPECIFIED) assumed += ":primariesin=bt2020";
    if (picture.colorspace == AVCOL_SPC_UNSPECIFIED) assumed += ":matrixin=2020_ncl";
    if (picture.color_range == AVCOL_RANGE_UNSPECIFIED) assumed += ":rangein=limited";
    return assumed;
}

}  // namespace

bool IsHighDynamicRange(AVColorTransferCharacteristic transfer) {
    return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67;
}

Frame ToneMapper::Convert(const AVFrame& picture, int width, int height) {
    if (const std::array job{picture.width, picture.height, picture.format, static_cast<int>(picture.color_trc), width,
                             height};
        job != _preparedFor) {
        Prepare(picture, width, height);
        _preparedFor = job;
    }
    Frame input(Allocated(av_frame_clone(&picture)));
    Check(av_buffersrc_add_frame(_source, input.get()), kProblem);
    Frame output = NewFrame();
    Check(av_buffersink_get_frame(_sink, output.get()), kProblem);
    return output;
}

/// Scaled first, where there are fewer pixels to map; then made linear, with 1 for diffuse white, in BT.709's
/// primaries; rolled off there; and given BT.709's transfer.
void ToneMapper::Prepare(const AVFrame& picture, int width, int height) {
    _preparedFor = {};
    _graph.reset(Allocated(avfilter_graph_alloc()));
    _source = _sink = nullptr;
    const double peak = std::max(PeakOf(picture) / kReferenceWhite, 1.);
    const std::pair<const char*, std::string> chain[] = {
        {"buffer", fmt::format("video_size={}x{}:pix_fmt={}:time_base=1/1:pixel_aspect=1/1", picture.width,
                               picture.height, picture.format)},
        {"zscale",
         fmt::format("w={}:h={}:transfer=linear:npl={}{}", width, height, kReferenceWhite, AssumedInput(picture))},
        {"format", "gbrpf32le"},
        {"zscale", "primaries=bt709"},
        {"tonemap", fmt::format("tonemap=mobius:peak={}", peak)},
        {"zscale", "transfer=bt709:matrix=bt709:range=limited"},
        {"format", "yuv420p"},
        {"buffersink", ""}};
    AVFilterContext* previous = nullptr;
    for (const auto& [name, arguments] : chain) {
        const AVFilter* kind = avfilter_get_by_name(name);
        if (!kind) Check(AVERROR_FILTER_NOT_FOUND, kProblem);
        AVFilterContext* filter = nullptr;
        Check(avfilter_graph_create_filter(&filter, kind, nullptr, arguments.empty() ? nullptr : arguments.c_str(),
                                           nullptr, _graph.get()),
              kProblem);
        if (previous) Check(avfilter_link(previous, 0, filter, 0), kProblem);
        previous = filter;
        if (!_source) _source = filter;
    }
    _sink = previous;
    Check(avfilter_graph_config(_graph.get(), nullptr), kProblem);
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
