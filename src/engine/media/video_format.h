#pragma once

namespace kestu::inline engine {

/// What H.264 is written as. The codec needs even sides, so an odd one is rounded down.
struct VideoFormat {
    int Width = 0, Height = 0;
    /// In bits per second: the most that any second holds, and so the most on average too.
    int BitRate = 2'500'000;
    int FrameRate = 30;
    /// The longest time between key frames, in seconds.
    int KeyFrameInterval = 5;
};

}  // namespace kestu::inline engine
