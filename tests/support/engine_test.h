#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "support/driver.h"

namespace kestu::test {

/// A bare engine with no window, for what never draws.
class EngineTest : public testing::Test, private TextServices {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine->Step(kFrameSeconds, Drawing::Off);
    }
    void Wait(float seconds) { Step(FramesIn(seconds)); }
    /// One frame of any length.
    void Jump(float seconds) { _engine->Step(seconds, Drawing::Off); }
    void Quit() { _engine.reset(); }

    LogCheck Logged;

private:
    std::string Clipboard() const override { return {}; }
    void SetClipboard(const std::string&) override {}
    void SetTextEntry(bool) override {}

    std::unique_ptr<Engine> _engine{new Engine(*this, {.Size = {360, 640}}, TestDataFolders())};
};

}  // namespace kestu::test
