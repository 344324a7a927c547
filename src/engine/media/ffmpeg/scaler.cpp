/*
 * Converts decoded pictures to another size and pixel format, and between FFmpeg's frames and
 * bitmaps, whose rows run from the bottom up. Convert sends pictures of a high dynamic range
 * through the tone mapper first and the rest straight to swscale, whose context it keeps while the
 * sizes, formats and colours stay the same. ToBitmap builds on Convert and turns the result while
 * copying it, and ToFrame goes the other way.
 */
#include "engine/media/ffmpeg/scaler.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace kestu::inline engine {

namespace ffmpeg {
namespace {

constexpr const char* kProblem = "A picture of the video cannot be converted";

bool HasFlag(int pixelFormat, int flag) {
    const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(pixelFormat));
    return description && (description->flags & flag) != 0;
}

std::span<Pixel> RowFromBottom(const AVFrame& rgba, int y) {
    // linesize may exceed the width because of padding, so rows are reached through it. In a
    // picture of height 4, y = 0 is the stored row 3.
    auto* row = rgba.data[0] + static_cast<std::ptrdiff_t>(rgba.height - 1 - y) * rgba.linesize[0];
    return {reinterpret_cast<Pixel*>(row), static_cast<std::size_t>(rgba.width)};
}

}  // namespace

AVColorSpace ColourSpaceOf(int pixelFormat, AVColorSpace declared, int height) {
    if (HasFlag(pixelFormat, AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) return AVCOL_SPC_BT709;
    // An RGB matrix declared for a picture that is not RGB makes no sense and counts as
    // undeclared.
    if (declared != AVCOL_SPC_UNSPECIFIED && declared != AVCOL_SPC_RGB) return declared;
    return height >= 720 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
}

Frame Scaler::Convert(const AVFrame& picture, int width, int height, AVPixelFormat format) {
    if (IsHighDynamicRange(picture.color_trc)) {
        // The filters want the sides of 4:2:0 even.
        Frame mapped = _toneMapper.Convert(picture, (width + 1) / 2 * 2, (height + 1) / 2 * 2);
        // For a target of 1279x719 the mapped picture is 1280x720, so a second pass scales it
        // down. That pass takes the ordinary path, as the picture is SDR by then.
        const bool done = format == AV_PIX_FMT_YUV420P && mapped->width == width && mapped->height == height;
        return done ? std::move(mapped) : Convert(*mapped, width, height, format);
    }
    const AVColorSpace space = ColourSpaceOf(picture.format, picture.colorspace, picture.height);
    const int fullRange = picture.color_range == AVCOL_RANGE_JPEG;
    const std::array<int, 8> job{picture.width, picture.height, picture.format, space,
                                 fullRange,     width,          height,         format};
    if (job != _preparedFor) {
        // Cleared first, so that if a step below throws, the next call starts afresh instead of
        // using a half-prepared context.
        _preparedFor = {};
        _context.reset(Allocated(sws_alloc_context()));
        const std::pair<const char*, int> settings[] = {
            {"srcw", picture.width},  {"srch", picture.height}, {"src_format", picture.format},
            {"src_range", fullRange}, {"dstw", width},          {"dsth", height},
            {"dst_format", format},   {"threads", _threads},    {"sws_flags", SWS_BICUBIC}};
        for (const auto& [name, value] : settings) Check(av_opt_set_int(_context.get(), name, value, 0), kProblem);
        Check(sws_init_context(_context.get(), nullptr, nullptr), kProblem);
        constexpr int kUnchanged = 1 << 16;
        const int* matrix = sws_getCoefficients(space);
        // The same matrix on both sides keeps the colours' meaning, and the 0 after it asks for
        // limited range. Contrast and saturation are in 16.16 fixed point, where 1 << 16 is 1.
        sws_setColorspaceDetails(_context.get(), matrix, fullRange, matrix, 0, 0, kUnchanged, kUnchanged);
        _preparedFor = job;
    }
    Frame converted = NewPicture(width, height, format);
    Check(sws_scale_frame(_context.get(), converted.get(), &picture), kProblem);
    return converted;
}

Bitmap Scaler::ToBitmap(const AVFrame& picture, int width, int height, int rotation) {
    const Frame rgba = Convert(picture, width, height, AV_PIX_FMT_RGBA);
    Bitmap bitmap = rotation % 180 == 0 ? Bitmap(width, height) : Bitmap(height, width);
    for (int y = 0; y < height; ++y) {
        const auto row = RowFromBottom(*rgba, y);
        if (rotation == 0) {
            std::memcpy(bitmap.Row(y).data(), row.data(), row.size_bytes());
        } else if (rotation == 180) {
            std::ranges::reverse_copy(row, bitmap.Row(height - 1 - y).begin());
        } else if (rotation == 90) {
            // The bottom left pixel, x = 0 and y = 0, lands at the top left, as a clockwise
            // quarter turn requires. In the last branch, for 270 degrees, it lands at the bottom
            // right.
            for (int x = 0; x < width; ++x) bitmap.At(y, width - 1 - x) = row[x];
        } else {
            for (int x = 0; x < width; ++x) bitmap.At(height - 1 - y, x) = row[x];
        }
    }
    // Sources without alpha come out of the conversion opaque already.
    if (HasFlag(picture.format, AV_PIX_FMT_FLAG_ALPHA)) {
        for (Pixel& pixel : bitmap.Pixels()) pixel.A = 255;
    }
    return bitmap;
}

Frame ToFrame(const Bitmap& bitmap) {
    Frame frame = NewPicture(bitmap.Width(), bitmap.Height(), AV_PIX_FMT_RGBA);
    // Copied row by row, because the order is reversed and the frame's rows may be padded.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(RowFromBottom(*frame, y).data(), bitmap.Row(y).data(), bitmap.Row(y).size_bytes());
    return frame;
}

}  // namespace ffmpeg

}  // namespace kestu::inline engine
