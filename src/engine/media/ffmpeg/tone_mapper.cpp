#include "engine/media/ffmpeg/tone_mapper.h"

#include <algorithm>
#include <string>
#include <thread>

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
    // The table is matched to the pictures by time: it has time 0, and they follow it.
    input->pts = _nextTime++;
    Check(av_buffersrc_add_frame(_source, input.get()), kProblem);
    Frame output = NewFrame();
    Check(av_buffersink_get_frame(_sink, output.get()), kProblem);
    return output;
}

/// The mapping, made linear with 1 for diffuse white, in BT.709's primaries, and rolled off there, is float work that
/// would take far longer than the rest of a clip's transcoding. So it is done once, on a table of the picture's RGB
/// colours, and each picture is looked up in it: scaled first, where there are fewer pixels, and made RGB in its own
/// colours; looked up; and made YUV in BT.709's transfer.
void ToneMapper::Prepare(const AVFrame& picture, int width, int height) {
    _preparedFor = {};
    _nextTime = 0;
    _graph.reset(Allocated(avfilter_graph_alloc()));
    // Half the cores: the decoder's and the encoder's threads run beside these, and each filter waits for its slowest
    // slice, so slices on cores that are busy hold up every picture.
    _graph->nb_threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    _source = _sink = nullptr;
    const double peak = std::max(PeakOf(picture) / kReferenceWhite, 1.);
    // What the picture leaves unsaid is what a phone's HDR clip means.
    const auto primaries =
        picture.color_primaries == AVCOL_PRI_UNSPECIFIED ? AVCOL_PRI_BT2020 : picture.color_primaries;
    const auto matrix = picture.colorspace == AVCOL_SPC_UNSPECIFIED ? AVCOL_SPC_BT2020_NCL : picture.colorspace;
    const char* range = picture.color_range == AVCOL_RANGE_JPEG ? "full" : "limited";
    // The table has 144 steps a side and holds linear light: with fewer steps, or with SDR's transfer, a colour with a
    // channel near 0 comes out visibly off. Its colours are made YUV as the picture's, since that is what the mapping
    // reads their brightness from. The pictures are looked up as float, since the lookup mixes up the channels of
    // planar integer RGB.
    const std::string graph = fmt::format(
        "[in]zscale=w={0}:h={1}:matrixin={2}:rangein={3}:matrix=gbr:range=full,format=gbrpf32le[picture];"
        "haldclutsrc=level=12:rate=1:duration=1,"
        "setparams=color_primaries={4}:color_trc={5}:colorspace=gbr:range=full,"
        "zscale=matrix={2}:range={3},format=yuv444p16le,"
        "zscale=transfer=linear:npl={6},format=gbrpf32le,zscale=primaries=bt709,tonemap=tonemap=mobius:peak={7}[table];"
        "[picture][table]haldclut=clut=first,setparams=color_primaries=bt709:color_trc=linear,"
        "zscale=transfer=bt709:matrix=bt709:range=limited,format=yuv420p[out]",
        width, height, static_cast<int>(matrix), range, static_cast<int>(primaries),
        static_cast<int>(picture.color_trc), kReferenceWhite, peak);

    const auto create = [this](AVFilterContext*& filter, const char* name, const std::string& arguments) {
        Check(avfilter_graph_create_filter(&filter, avfilter_get_by_name(name), name,
                                           arguments.empty() ? nullptr : arguments.c_str(), nullptr, _graph.get()),
              kProblem);
    };
    create(_source, "buffer",
           fmt::format("video_size={}x{}:pix_fmt={}:time_base=1/1:pixel_aspect=1/1", picture.width, picture.height,
                       picture.format));
    create(_sink, "buffersink", "");
    const auto end = [](const char* label, AVFilterContext* filter) {
        AVFilterInOut* end = Allocated(avfilter_inout_alloc());
        end->name = Allocated(av_strdup(label));
        end->filter_ctx = filter;
        return end;
    };
    AVFilterInOut* outputs = end("in", _source);
    AVFilterInOut* inputs = end("out", _sink);
    const int parsed = avfilter_graph_parse_ptr(_graph.get(), graph.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    Check(parsed, kProblem);
    Check(avfilter_graph_config(_graph.get(), nullptr), kProblem);
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
