#pragma once

#include <memory>
#include <new>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kestu::inline engine {

namespace ffmpeg {

template <auto Free>
struct Freer {
    template <class T>
    void operator()(T* object) const {
        if constexpr (std::is_invocable_v<decltype(Free), T**>) {
            Free(&object);
        } else {
            Free(object);
        }
    }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, Freer<Free>>;

using CodecContext = Handle<AVCodecContext, avcodec_free_context>;
using Frame = Handle<AVFrame, av_frame_free>;
using Packet = Handle<AVPacket, av_packet_free>;

template <class T>
T* Allocated(T* object) {
    if (!object) throw std::bad_alloc();
    return object;
}

inline Frame NewFrame() {
    return Frame(Allocated(av_frame_alloc()));
}

/// With the padded rows that the vector code needs. Throws MediaError.
Frame NewPicture(int width, int height, AVPixelFormat format);

inline Packet NewPacket() {
    return Packet(Allocated(av_packet_alloc()));
}

/// Throws MediaError, as "problem (reason).", if the result is an error code.
void Check(int result, std::string_view problem);

/// Keeps the libraries from writing to standard error: what matters of it comes back as error codes.
void Silence();

class Options {
public:
    Options() = default;
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
    ~Options() { av_dict_free(&_entries); }

    void Set(const char* name, const char* value) { av_dict_set(&_entries, name, value, 0); }
    AVDictionary** Get() { return &_entries; }

private:
    AVDictionary* _entries = nullptr;
};

}  // namespace ffmpeg

}  // namespace kestu::inline engine
