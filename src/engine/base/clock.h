#pragma once

#include <chrono>
#include <cstdint>

#include "engine/base/ambient.h"

namespace kestu::inline engine {

/// Game time follows the time scale; unscaled time does not.
enum class Timeline { Game, Unscaled };

/// All the time there is. It moves only between frames and only when told to, so a test can step it.
class Clock : public Ambient<Clock> {
public:
    using WallTime = std::chrono::system_clock::time_point;

    /// Seconds since the engine started.
    double Time(Timeline timeline = Timeline::Game) const { return timeline == Timeline::Game ? _game : _unscaled; }
    /// The length of this frame in seconds.
    float DeltaTime(Timeline timeline = Timeline::Game) const {
        return timeline == Timeline::Game ? _gameDelta : _unscaledDelta;
    }
    /// The number of this frame; 0 before the first.
    std::int64_t Frame() const { return _frame; }
    WallTime Now() const { return _now; }

    void SetTimeScale(float scale) { _scale = scale; }
    void SetNow(WallTime now) { _now = now; }

    void BeginFrame(float seconds) {
        ++_frame;
        _unscaled += _unscaledDelta = seconds;
        _game += _gameDelta = seconds * _scale;
        _now += std::chrono::round<WallTime::duration>(std::chrono::duration<double>(seconds));
    }

private:
    std::int64_t _frame = 0;
    double _game = 0, _unscaled = 0;
    float _gameDelta = 0, _unscaledDelta = 0;
    float _scale = 1;
    WallTime _now = std::chrono::system_clock::now();
};

}  // namespace kestu::inline engine
