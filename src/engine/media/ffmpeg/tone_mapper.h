#pragma once

#include <array>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/thread_team.h"
#include "engine/media/ffmpeg/handles.h"

namespace kestu::inline engine {

namespace ffmpeg {

/// Whether pictures of that transfer have a high dynamic range: PQ or HLG, as phones record them.
bool IsHighDynamicRange(AVColorTransferCharacteristic transfer);

/// Maps pictures of a high dynamic range to SDR: to BT.709 of limited range, as 8-bit YUV 4:2:0. Diffuse white becomes
/// SDR's white and what is brighter is rolled off, so that what SDR can show keeps its colour. The mapping is FFmpeg's;
/// it is applied through a table of colours, which the whole process shares for each set of colours it meets. The
/// pictures may differ in size and format from one to the next. From its first picture to its end it holds a thread
/// for every second core. Throws MediaError.
class ToneMapper {
public:
    ToneMapper();
    ToneMapper(const ToneMapper&) = delete;
    ToneMapper& operator=(const ToneMapper&) = delete;
    ~ToneMapper();

    /// To sides that are even.
    Frame Convert(const AVFrame& picture, int width, int height);

private:
    /// Linear RGB in BT.709's primaries, mapped, for a grid of the picture's own Y, U and V.
    using Table = std::vector<std::array<float, 3>>;
    /// What the mapping of a picture depends on: its primaries, transfer, matrix and range, and its peak in nits.
    using Colours = std::tuple<int, int, int, int, double>;

    static Colours ColoursOf(const AVFrame& picture);
    /// Made on the team's threads, if no other is kept.
    static std::shared_ptr<const Table> SharedTable(const Colours& colours, ThreadTeam& team);
    static Table TableFor(const Colours& colours, ThreadTeam& team);
    /// BT.709's transfer, for linear light from 0 to 1 in even steps.
    static const std::vector<float>& Transfer();
    void Prepare(const AVFrame& picture, int width, int height);
    /// From YUV 4:2:0 of 16 bits; rows `top` to `bottom`, which are even.
    void MapRows(const AVFrame& scaled, AVFrame& mapped, int top, int bottom) const;

    std::array<int, 6> _preparedFor{};
    Handle<SwsContext, sws_freeContext> _scaler;
    std::unique_ptr<ThreadTeam> _team;
    Colours _colours;
    std::shared_ptr<const Table> _table;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
