#pragma once

#include <array>
#include <vector>

#include "engine/media/ffmpeg/handles.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// Whether pictures of that transfer have a high dynamic range: PQ or HLG, as phones record them.
bool IsHighDynamicRange(AVColorTransferCharacteristic transfer);

/// Maps pictures of a high dynamic range to SDR: to BT.709 of limited range, as 8-bit YUV 4:2:0. Diffuse white becomes
/// SDR's white and what is brighter is rolled off, so that what SDR can show keeps its colour. The mapping is FFmpeg's;
/// it is applied through a table of colours made once. The pictures may differ in size and format from one to the next.
/// It takes a thread for every second core. Throws MediaError.
class ToneMapper {
public:
    /// To sides that are even.
    Frame Convert(const AVFrame& picture, int width, int height);

private:
    /// Linear RGB in BT.709's primaries, mapped, for a grid of the picture's own Y, U and V.
    using Table = std::vector<std::array<float, 3>>;

    static Table TableFor(const AVFrame& picture);
    /// BT.709's transfer, for linear light from 0 to 1 in even steps.
    static std::vector<float> Transfer();
    void Prepare(const AVFrame& picture, int width, int height);
    /// From YUV 4:2:0 of 16 bits; rows `top` to `bottom`, which are even.
    void MapRows(const AVFrame& scaled, AVFrame& mapped, int top, int bottom) const;

    std::array<int, 6> _preparedFor{};
    Handle<SwsContext, sws_freeContext> _scaler;
    Table _table;
    std::vector<float> _transfer;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
