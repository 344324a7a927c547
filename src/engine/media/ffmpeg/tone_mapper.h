#pragma once

#include <array>
#include <cstdint>

#include "engine/media/ffmpeg/handles.h"

extern "C" {
#include <libavfilter/avfilter.h>
}

namespace kestu::inline engine {

namespace ffmpeg {

/// Whether pictures of that transfer have a high dynamic range: PQ or HLG, as phones record them.
bool IsHighDynamicRange(AVColorTransferCharacteristic transfer);

/// Maps pictures of a high dynamic range to SDR through FFmpeg's filters: to BT.709 of limited range, as 8-bit YUV
/// 4:2:0. Diffuse white becomes SDR's white and what is brighter is rolled off, so that what SDR can show keeps its
/// colour. The pictures may differ in size and format from one to the next. It takes a thread for every second core.
/// Throws MediaError.
class ToneMapper {
public:
    Frame Convert(const AVFrame& picture, int width, int height);

private:
    void Prepare(const AVFrame& picture, int width, int height);

    std::array<int, 6> _preparedFor{};
    Handle<AVFilterGraph, avfilter_graph_free> _graph;
    AVFilterContext* _source = nullptr;
    AVFilterContext* _sink = nullptr;
    std::int64_t _nextTime = 0;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
