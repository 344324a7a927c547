/*
 * Plays the part of Android's MediaFormat and of a transformer whose transform method starts a
 * worker thread at each call. The caller fills a format key by key, transform turns it into a
 * VideoFormat, and the thread runs Transcode and reports to the listener by method name. The
 * threads belong to the transform method, and last as long as it does.
 */
#include "platform/desktop/java_transcoder.h"

#include <list>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/worker_thread.h"
#include "engine/media/transcoder.h"
#include "engine/tasks/background.h"
#include "platform/desktop/java_stand_in.h"

namespace kestu::platform {
namespace {

/// Its values are its fields.
JavaValue NewMediaFormat(const JavaArguments& /*none*/) {
    auto format = StandIn::Make({});
    // A plain pointer, as the format owns these lambdas and a shared one would make a cycle.
    const auto set = [self = format.get()](const JavaArguments& arguments) {
        self->FieldTable[JavaCast<std::string>(arguments.at(0))] = arguments.at(1);
        return JavaValue();
    };
    format->MethodTable = {{"setString", set}, {"setInteger", set}};
    return format;
}

// A key that was not set throws JavaError. The colour format may be set, but is not read.
VideoFormat ToVideoFormat(JavaObject& format) {
    if (format.Get<std::string>("mime") != "video/avc") throw JavaError("Only H.264 can be written.");
    return {.Width = format.Get<int>("width"),
            .Height = format.Get<int>("height"),
            .BitRate = format.Get<int>("bitrate"),
            .FrameRate = format.Get<int>("frame-rate"),
            .KeyFrameInterval = format.Get<int>("i-frame-interval")};
}

struct Transformation {
    std::string Id;
    std::filesystem::path Source, Target;
    VideoFormat Format;
    JavaRef Listener;
    std::shared_ptr<PendingWork> Pending = std::make_shared<PendingWork>();

    // Calls onStarted, then onProgress along the way, and reports the end as onCompleted,
    // onCancelled or onError, all from this thread. Linux keeps the nice value per thread, so
    // gettid lowers this one alone, and 19 is the lowest priority.
    void operator()(const std::stop_token& stop) const {
        // The codec's threads inherit this, and so leave the screen its turn.
        setpriority(PRIO_PROCESS, gettid(), 19);
        const JavaValue trackInfos;
        Listener->Call("onStarted", {Id});
        try {
            const auto progress = [this](float share) { Listener->Call("onProgress", {Id, share}); };
            const bool completed = Transcode(Source, Target, Format, progress, stop);
            Listener->Call(completed ? "onCompleted" : "onCancelled", {Id, trackInfos});
        } catch (const std::exception& error) {
            Listener->Call("onError", {Id, error.what(), trackInfos});
        }
    }
};

JavaValue NewTransformer(const JavaArguments& /*context*/) {
    // Shared because std::function copies its target, and all copies must mean the same list.
    // Finished threads stay in it until the list goes.
    const auto transform = [threads = std::make_shared<std::list<WorkerThread>>()](const JavaArguments& arguments) {
        // The arguments are read on the caller's thread, so a bad one throws from transform before
        // a thread starts. The one at index 4 is passed over.
        threads->emplace_back(Transformation{.Id = JavaCast<std::string>(arguments.at(0)),
                                             .Source = StandIn::Of(arguments.at(1)).Call<std::string>("toString"),
                                             .Target = JavaCast<std::string>(arguments.at(2)),
                                             .Format = ToVideoFormat(StandIn::Of(arguments.at(3))),
                                             .Listener = JavaCast<JavaRef>(arguments.at(5))});
        return JavaValue();
    };
    return StandIn::Make({{"transform", transform}});
}

}  // namespace

void AddTranscoderClasses(std::map<std::string, JavaRef>& classes) {
    // The strings are also the names that ToVideoFormat reads, so the two must change together.
    const StandIn::Fields keys{{"KEY_MIME", "mime"},
                               {"KEY_WIDTH", "width"},
                               {"KEY_HEIGHT", "height"},
                               {"KEY_BIT_RATE", "bitrate"},
                               {"KEY_I_FRAME_INTERVAL", "i-frame-interval"},
                               {"KEY_FRAME_RATE", "frame-rate"},
                               {"KEY_COLOR_FORMAT", "color-format"}};
    classes["android.media.MediaFormat"] = StandIn::Make({{"<init>", NewMediaFormat}}, keys);
    classes["com.linkedin.android.litr.MediaTransformer"] = StandIn::Make({{"<init>", NewTransformer}});
}

}  // namespace kestu::platform
