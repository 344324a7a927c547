#include "engine/media/ffmpeg/tone_mapper.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <fmt/core.h>

#include "engine/base/log.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/csp.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace kestu::inline engine {

namespace ffmpeg {
namespace {

constexpr const char* kProblem = "A picture of the video cannot be tone-mapped";
/// In nits: where HDR puts diffuse white (ITU-R BT.2408), which SDR shows as its white.
constexpr double kReferenceWhite = 203;
/// Of diffuse white: the light is kept as it is up to this, and what is brighter is rolled off into the rest of SDR's
/// range, so that diffuse white comes out within a step of SDR's white (BT.2408). A lower knee dimmed it to 85%.
constexpr double kKnee = 0.95;
/// In nits: HLG's nominal peak, and what a PQ clip that does not say is taken to reach.
constexpr double kUsualPeak = 1000;
/// The table's cells are 2^9 of 16-bit values a side, which is 8 of 10-bit ones. The source's Y, U and V are coded
/// perceptually, so that the mapping is smooth over them, but with cells twice as large a saturated colour came out up
/// to 13 steps off the mapping itself.
constexpr int kCellBits = 9;
constexpr int kPointsASide = (1 << (16 - kCellBits)) + 1;
/// Of linear light from 0 to 1, in steps finer than an 8-bit step where the transfer is steepest.
constexpr int kTransferSteps = 1 << 12;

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

/// Half the cores: the decoder's and the encoder's threads run beside these, and with every core a clip takes longer.
int ThreadCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
}

/// Runs `graph` on the one picture.
Frame Filtered(Frame picture, const std::string& graph) {
    const Handle<AVFilterGraph, avfilter_graph_free> filters(Allocated(avfilter_graph_alloc()));
    filters->nb_threads = 1;
    AVFilterContext *source = nullptr, *sink = nullptr;
    Check(avfilter_graph_create_filter(
              &source, avfilter_get_by_name("buffer"), "in",
              fmt::format("video_size={}x{}:pix_fmt={}:time_base=1/1", picture->width, picture->height, picture->format)
                  .c_str(),
              nullptr, filters.get()),
          kProblem);
    Check(
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, filters.get()),
        kProblem);
    const auto end = [](const char* label, AVFilterContext* filter) {
        AVFilterInOut* end = Allocated(avfilter_inout_alloc());
        end->name = Allocated(av_strdup(label));
        end->filter_ctx = filter;
        return end;
    };
    AVFilterInOut* outputs = end("in", source);
    AVFilterInOut* inputs = end("out", sink);
    const int parsed = avfilter_graph_parse_ptr(filters.get(), graph.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    Check(parsed, kProblem);
    Check(avfilter_graph_config(filters.get(), nullptr), kProblem);
    Check(av_buffersrc_add_frame(source, picture.get()), kProblem);
    Check(av_buffersrc_add_frame(source, nullptr), kProblem);
    Frame output = NewFrame();
    Check(av_buffersink_get_frame(sink, output.get()), kProblem);
    return output;
}

template <class T = std::uint16_t>
T* Sample(const AVFrame& frame, int plane, int x, int y) {
    return reinterpret_cast<T*>(frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane]) + x;
}

}  // namespace

bool IsHighDynamicRange(AVColorTransferCharacteristic transfer) {
    return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67;
}

ToneMapper::ToneMapper() = default;

ToneMapper::~ToneMapper() = default;

Frame ToneMapper::Convert(const AVFrame& picture, int width, int height) {
    if (!_team) _team = std::make_unique<ThreadTeam>(ThreadCount(), "tone mapper");
    if (const std::array job{picture.width, picture.height, picture.format, static_cast<int>(picture.color_trc), width,
                             height};
        job != _preparedFor) {
        Prepare(picture, width, height);
        _preparedFor = job;
    }
    if (const Colours colours = ColoursOf(picture); !_table || colours != _colours) {
        _table = SharedTable(colours, *_team);
        _colours = colours;
    }
    Frame scaled = NewPicture(width, height, AV_PIX_FMT_YUV420P16LE);
    Check(sws_scale_frame(_scaler.get(), scaled.get(), &picture), kProblem);

    Frame mapped = NewPicture(width, height, AV_PIX_FMT_YUV420P);
    mapped->color_primaries = AVCOL_PRI_BT709;
    mapped->color_trc = AVCOL_TRC_BT709;
    mapped->colorspace = AVCOL_SPC_BT709;
    mapped->color_range = AVCOL_RANGE_MPEG;

    // Bands of rows, which the threads take as they come free, since some of the cores are busy with the decoder's and
    // the encoder's threads, or with others.
    constexpr int kBandRows = 16;
    _team->Run((height + kBandRows - 1) / kBandRows, [&](int band) {
        MapRows(*scaled, *mapped, band * kBandRows, std::min((band + 1) * kBandRows, height));
    });
    return mapped;
}

/// Pictures are scaled in their own YUV, which is cheap, and then each pixel is looked up in a table of the mapping,
/// since the mapping itself is float work that would take far longer than the rest of a clip's transcoding.
void ToneMapper::Prepare(const AVFrame& picture, int width, int height) {
    _preparedFor = {};
    _scaler.reset(Allocated(sws_alloc_context()));
    const std::pair<const char*, int> settings[] = {{"srcw", picture.width},
                                                    {"srch", picture.height},
                                                    {"src_format", picture.format},
                                                    {"dstw", width},
                                                    {"dsth", height},
                                                    {"dst_format", AV_PIX_FMT_YUV420P16LE},
                                                    {"threads", ThreadCount()},
                                                    {"sws_flags", SWS_BICUBIC}};
    for (const auto& [name, value] : settings) Check(av_opt_set_int(_scaler.get(), name, value, 0), kProblem);
    Check(sws_init_context(_scaler.get(), nullptr, nullptr), kProblem);
}

ToneMapper::Colours ToneMapper::ColoursOf(const AVFrame& picture) {
    // What the picture leaves unsaid is what a phone's HDR clip means.
    const auto primaries =
        picture.color_primaries == AVCOL_PRI_UNSPECIFIED ? AVCOL_PRI_BT2020 : picture.color_primaries;
    const auto matrix = picture.colorspace == AVCOL_SPC_UNSPECIFIED ? AVCOL_SPC_BT2020_NCL : picture.colorspace;
    return {primaries, picture.color_trc, matrix, picture.color_range == AVCOL_RANGE_JPEG,
            std::max(PeakOf(picture), kReferenceWhite)};
}

/// The tables in use are found through those who use them, and the latest two are kept besides, since thumbnails of
/// one clip and then another come one after the other. One is made at a time, so that a second that asks for the same
/// waits for it.
std::shared_ptr<const ToneMapper::Table> ToneMapper::SharedTable(const Colours& colours, ThreadTeam& team) {
    constexpr std::size_t kKept = 2;
    static std::mutex mutex;
    static std::map<Colours, std::weak_ptr<const Table>> tables;
    static std::deque<std::shared_ptr<const Table>> latest;
    const std::scoped_lock lock(mutex);
    std::erase_if(tables, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<const Table> table = tables[colours].lock();
    if (!table) {
        const auto start = std::chrono::steady_clock::now();
        table = std::make_shared<const Table>(TableFor(colours, team));
        tables[colours] = table;
        Log("Tone-mapping table made for {} up to {:.0f} nits in {} ms",
            av_color_transfer_name(static_cast<AVColorTransferCharacteristic>(std::get<1>(colours))),
            std::get<4>(colours),
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    }
    std::erase(latest, table);
    latest.push_back(table);
    if (latest.size() > kKept) latest.pop_front();
    return table;
}

/// A picture that holds every point of the grid, in the picture's own colours, goes through FFmpeg's mapping: made
/// linear with 1 for diffuse white, in BT.709's primaries, and rolled off there. The table holds linear light, which
/// it interpolates far better than coded values, and keeps what is below 0, so that colours near the edge of BT.709's
/// are clipped only once interpolated.
ToneMapper::Table ToneMapper::TableFor(const Colours& colours, ThreadTeam& team) {
    const auto [primaries, transfer, matrix, fullRange, peak] = colours;
    const std::string mapping = fmt::format(
        "setparams=color_primaries={}:color_trc={}:colorspace={}:range={},zscale=transfer=linear:npl={},"
        "format=gbrpf32le,zscale=primaries=bt709,tonemap=tonemap=mobius:param={}:peak={},format=gbrpf32le",
        primaries, transfer, matrix, fullRange ? "full" : "limited", kReferenceWhite, kKnee, peak / kReferenceWhite);

    // A picture of a few steps of V on each thread, since most of the filters work on one.
    Table table(static_cast<std::size_t>(kPointsASide) * kPointsASide * kPointsASide);
    const auto mapSteps = [&](int first, int end) {
        Frame grid = NewPicture(kPointsASide * kPointsASide, end - first, AV_PIX_FMT_YUV444P16LE);
        const auto code = [](int point) { return static_cast<std::uint16_t>(std::min(point << kCellBits, 65535)); };
        for (int v = first; v < end; ++v) {
            for (int u = 0; u < kPointsASide; ++u) {
                for (int y = 0; y < kPointsASide; ++y) {
                    const int x = u * kPointsASide + y;
                    *Sample(*grid, 0, x, v - first) = code(y);
                    *Sample(*grid, 1, x, v - first) = code(u);
                    *Sample(*grid, 2, x, v - first) = code(v);
                }
            }
        }
        const Frame linear = Filtered(std::move(grid), mapping);
        for (int v = first; v < end; ++v) {
            for (int x = 0; x < kPointsASide * kPointsASide; ++x) {
                // The planes of gbrp are G, B and R.
                table[static_cast<std::size_t>(v) * kPointsASide * kPointsASide + x] = {
                    *Sample<float>(*linear, 2, x, v - first), *Sample<float>(*linear, 0, x, v - first),
                    *Sample<float>(*linear, 1, x, v - first)};
            }
        }
    };
    const int parts = team.Size();
    team.Run(parts, [&](int part) { mapSteps(kPointsASide * part / parts, kPointsASide * (part + 1) / parts); });
    return table;
}

const std::vector<float>& ToneMapper::Transfer() {
    static const std::vector<float> transfer = [] {
        Frame ramp = NewPicture(kTransferSteps + 1, 1, AV_PIX_FMT_GBRPF32LE);
        for (int step = 0; step <= kTransferSteps; ++step) {
            for (int plane = 0; plane < 3; ++plane)
                *Sample<float>(*ramp, plane, step, 0) = static_cast<float>(step) / kTransferSteps;
        }
        const Frame coded = Filtered(std::move(ramp),
                                     "setparams=color_primaries=bt709:color_trc=linear:colorspace=gbr:"
                                     "range=full,zscale=transfer=bt709,format=gbrpf32le");
        const float* const values = Sample<float>(*coded, 0, 0, 0);
        return std::vector<float>(values, values + kTransferSteps + 1);
    }();
    return transfer;
}

/// A 2 x 2 block of pixels shares its U and V, so the table is interpolated between them once, at each step of Y that
/// the block's pixels lie between, and then for each pixel between two of those; that is clipped, coded and made
/// BT.709 YUV. The block's U and V are the mean of its 4 pixels' ones.
void ToneMapper::MapRows(const AVFrame& scaled, AVFrame& mapped, int top, int bottom) const {
    using Colour = std::array<float, 3>;
    constexpr int kMask = (1 << kCellBits) - 1;
    constexpr float kToFraction = 1.f / (1 << kCellBits);
    constexpr int kUStride = kPointsASide, kVStride = kPointsASide * kPointsASide;
    const AVLumaCoefficients& luma = *av_csp_luma_coeffs_from_avcsp(AVCOL_SPC_BT709);
    const auto red = static_cast<float>(av_q2d(luma.cr)), green = static_cast<float>(av_q2d(luma.cg)),
               blue = static_cast<float>(av_q2d(luma.cb));
    // Of 8-bit limited range, the U and V of the block's 4 pixels together.
    const float uScale = 224.f / 4 / (2 * (1 - blue)), vScale = 224.f / 4 / (2 * (1 - red));
    const auto mix = [](const Colour& from, const Colour& to, float share) {
        return Colour{from[0] + share * (to[0] - from[0]), from[1] + share * (to[1] - from[1]),
                      from[2] + share * (to[2] - from[2])};
    };
    // Held here, since the stores of bytes could change them for all the compiler knows.
    const Colour* const table = _table->data();
    const float* const transfer = Transfer().data();
    std::array<Colour, kPointsASide> steps;
    for (int row = top; row < bottom; row += 2) {
        const std::uint16_t* const u = Sample(scaled, 1, 0, row / 2);
        const std::uint16_t* const v = Sample(scaled, 2, 0, row / 2);
        const std::uint16_t* const y[] = {Sample(scaled, 0, 0, row), Sample(scaled, 0, 0, row + 1)};
        std::uint8_t* const out[] = {Sample<std::uint8_t>(mapped, 0, 0, row),
                                     Sample<std::uint8_t>(mapped, 0, 0, row + 1)};
        for (int x = 0; x < mapped.width; x += 2) {
            const Colour* const cell = &table[(u[x / 2] >> kCellBits) * kUStride + (v[x / 2] >> kCellBits) * kVStride];
            const float uShare = (u[x / 2] & kMask) * kToFraction, vShare = (v[x / 2] & kMask) * kToFraction;
            const auto [lowest, highest] = std::minmax({y[0][x], y[0][x + 1], y[1][x], y[1][x + 1]});
            for (int step = lowest >> kCellBits; step <= (highest >> kCellBits) + 1; ++step) {
                const Colour* const corner = cell + step;
                steps[step] = mix(mix(corner[0], corner[kUStride], uShare),
                                  mix(corner[kVStride], corner[kUStride + kVStride], uShare), vShare);
            }
            // The block's 4 pixels side by side, which the compiler can work on together.
            std::array<std::array<float, 4>, 3> linear;
            for (int pixel = 0; pixel < 4; ++pixel) {
                const std::uint16_t brightness = y[pixel / 2][x + pixel % 2];
                const int step = brightness >> kCellBits;
                const Colour colour = mix(steps[step], steps[step + 1], (brightness & kMask) * kToFraction);
                for (int channel = 0; channel < 3; ++channel) linear[channel][pixel] = colour[channel];
            }
            std::array<std::array<int, 4>, 3> index;
            for (int channel = 0; channel < 3; ++channel) {
                for (int pixel = 0; pixel < 4; ++pixel)
                    index[channel][pixel] =
                        static_cast<int>(std::clamp(linear[channel][pixel], 0.f, 1.f) * kTransferSteps + 0.5f);
            }
            std::array<std::array<float, 4>, 3> coded;
            for (int channel = 0; channel < 3; ++channel) {
                for (int pixel = 0; pixel < 4; ++pixel) coded[channel][pixel] = transfer[index[channel][pixel]];
            }
            float uSum = 0, vSum = 0;
            for (int pixel = 0; pixel < 4; ++pixel) {
                const float brightness = red * coded[0][pixel] + green * coded[1][pixel] + blue * coded[2][pixel];
                out[pixel / 2][x + pixel % 2] = static_cast<std::uint8_t>(16.5f + 219 * brightness);
                uSum += coded[2][pixel] - brightness;
                vSum += coded[0][pixel] - brightness;
            }
            *Sample<std::uint8_t>(mapped, 1, x / 2, row / 2) = static_cast<std::uint8_t>(128.5f + uScale * uSum);
            *Sample<std::uint8_t>(mapped, 2, x / 2, row / 2) = static_cast<std::uint8_t>(128.5f + vScale * vSum);
        }
    }
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
