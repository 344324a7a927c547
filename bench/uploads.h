/*
 * Sends files to the local backend over HTTP and returns its JSON replies, all as one user who is
 * registered when the object is made. Picture draws and encodes an image, File wraps bytes in a
 * multipart form, and Post adds the token and throws the reply's body on any status but 200. The
 * backend is held by reference and must outlive the object.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/image/codec.h"
#include "support/local_backend.h"

/// Puts things on the backend as a signed-in user would.
class Uploads {
public:
    explicit Uploads(const kestu::test::LocalBackend& backend) : _backend(backend) {}

    nlohmann::json Post(const std::string& path, const std::string& body,
                        const std::string& type = "application/json") {
        const auto reply = _backend.Send("POST", _backend.Setting("kestuAPIUrl") + path,
                                         {{"authorization", "Bearer " + _token}, {"content-type", type}}, body);
        if (reply.Status != 200) throw std::runtime_error(reply.Body);
        return nlohmann::json::parse(reply.Body);
    }

    /// `kind` is "Trigger" or "Content".
    nlohmann::json File(const std::string& kind, const std::string& bytes, const std::string& type) {
        // The boundary in the header must match the one in the body, where two dashes go before it
        // and two more close the form. It must not occur in the bytes.
        return Post(kind + "/upload",
                    "--cut-here\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file\"\r\nContent-Type: " +
                        type + "\r\n\r\n" + bytes + "\r\n--cut-here--\r\n",
                    "multipart/form-data; boundary=cut-here");
    }

    /// The address of a new, busy picture of 1024 x 1024.
    std::string Picture() {
        kestu::Bitmap bitmap(1024, 1024);
        // Falls from 255 to 0 and climbs back over 510 steps: phase 0 gives 255, 255 gives 0 and
        // 500 gives 245.
        const auto wave = [](int phase) { return static_cast<std::uint8_t>(std::abs(phase % 510 - 255)); };
        // Counts up with each picture and changes the first channel, so that one object's pictures
        // differ from each other.
        const int pitch = ++_pictures;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x)
                bitmap.At(x, y) = {wave(x * pitch), wave(x * y / 64), wave(x ^ y), 255};
        }
        return File("Content", kestu::EncodeJpeg(bitmap), "image/jpeg")["path"];
    }

private:
    const kestu::test::LocalBackend& _backend;
    // Registers through _backend, which therefore has to be declared before it.
    std::string _token = _backend.Register().AccessToken;
    int _pictures = 0;
};
