#pragma once

#include "engine/base/log.h"
#include "engine/tasks/task.h"

namespace kestu::inline engine {

/// For a caller that treats a failure as it does an empty result: logs it as a warning, and gives null, false or empty.
template <class T>
Task<T> OrEmpty(Task<T> request) {
    try {
        co_return co_await request;
    } catch (const std::exception& error) {
        LogWarning("{}", error.what());
        co_return T();
    }
}

}  // namespace kestu::inline engine
