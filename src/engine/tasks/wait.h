#pragma once

#include <functional>
#include <stop_token>

#include "engine/base/clock.h"
#include "engine/tasks/task.h"

// What tasks and routines wait for. A wait whose token is stopped throws OperationCancelled in the next task step.

namespace kestu::inline engine {

/// The task step of the next frame.
Task<> NextFrame(std::stop_token token = {});
/// The end of this frame: after layout and drawing, before destruction.
Task<> EndOfFrame(std::stop_token token = {});
/// The first later frame in which that many seconds have passed.
Task<> Delay(float seconds, std::stop_token token = {}, Timeline timeline = Timeline::Game);
/// Tests the condition now and then once a frame, for as long as somebody holds the task.
Task<> WaitUntil(std::function<bool()> condition, std::stop_token token = {});

void ThrowIfCancelled(const std::stop_token& token);

}  // namespace kestu::inline engine
