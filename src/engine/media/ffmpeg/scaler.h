#pragma once

#include <array>

#include "engine/image/bitmap.h"
#include "engine/media/ffmpeg/handles.h"
#include "engine/media/ffmpeg/tone_mapper.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// The matrix of YUV made from such a picture: its own, or by custom what one of that height has when it does not say.
AVColorSpace ColourSpaceOf(int pixelFormat, AVColorSpace declared, int height);

/// Changes the size and the pixel format of pictures, which may differ from one to the next. Pictures of a high dynamic
/// range are tone-mapped to SDR BT.709 on the way, on several cores, since that is more work. Throws MediaError.
class Scaler {
public:
    /// 0 takes as many threads as there are cores.
    explicit Scaler(int threads = 1) : _threads(threads) {}

    /// To RGBA, or to YUV of limited range.
    Frame Convert(const AVFrame& picture, int width, int height, AVPixelFormat format);
    /// Scaled to that size and then turned clockwise by a multiple of 90 degrees. Every pixel is opaque.
    Bitmap ToBitmap(const AVFrame& picture, int width, int height, int rotation);

private:
    int _threads;
    std::array<int, 8> _preparedFor{};
    Handle<SwsContext, sws_freeContext> _context;
    ToneMapper _toneMapper;
};

/// An RGBA copy.
Frame ToFrame(const Bitmap& bitmap);

}  // namespace ffmpeg

}  // namespace kestu::inline engine
