#include "engine/base/worker_thread.h"

#include <future>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/statics.h"

namespace kestu::inline engine {
namespace {

struct Threads {
    struct Entry {
        std::stop_source Stop;
        std::future<void> Done;
    };

    /// The futures then wait for their threads.
    ~Threads() {
        for (Entry& entry : Running) entry.Stop.request_stop();
    }

    std::vector<Entry> Running;
};

}  // namespace

WorkerThread::WorkerThread(std::function<void(std::stop_token)> work) {
    auto& running = Statics::Get<Threads>().Running;
    std::erase_if(running, [](const Threads::Entry& entry) {
        return entry.Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The work is moved out of the future, so that what it holds goes when it ends.
    auto run = [work = std::move(work), stop = _stop.get_token()]() mutable {
        Guarded([&] { std::exchange(work, nullptr)(stop); });
    };
    running.push_back({_stop, std::async(std::launch::async, std::move(run))});
}

}  // namespace kestu::inline engine
