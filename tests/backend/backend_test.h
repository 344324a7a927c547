#pragma once

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/image/codec.h"
#include "support/local_backend.h"
#include "support/temporary_folder.h"
#include "support/test_picture.h"
#include "support/test_video.h"

namespace kestu::test {

using Json = nlohmann::json;

/// A short MP4, of the kind that the application uploads.
inline const std::string& Video() {
    static const std::string bytes = [] {
        const TemporaryFolder folder;
        WriteTestVideo(folder / "clip.mp4", {.Seconds = 0.2, .HasSound = false});
        std::ostringstream file;
        file << std::ifstream(folder / "clip.mp4", std::ios::binary).rdbuf();
        return std::move(file).str();
    }();
    return bytes;
}

class BackendTest : public testing::Test {
protected:
    std::string Url(const std::string& path) const { return "https://" + Backend.Setting("authDomain") + path; }

    HttpReply Call(const std::string& method, const std::string& path, const std::string& body = "") const {
        return Backend.Send(method, Backend.Setting("kestuAPIUrl") + path,
                            {{"authorization", "Bearer " + Token}, {"content-type", "application/json"}}, body);
    }

    static Json Ok(const HttpReply& reply) {
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return Json::parse(reply.Body);
    }

    Json Get(const std::string& path) const { return Ok(Call("GET", path)); }

    HttpReply Upload(const std::string& kind, const std::string& bytes, const std::string& type = "image/jpeg") const {
        return Backend.Send(
            "POST", Backend.Setting("kestuAPIUrl") + kind + "/upload",
            {{"authorization", "Bearer " + Token}, {"content-type", "multipart/form-data; boundary=cut-here"}},
            "--cut-here\r\nContent-Disposition: form-data; name=\"FileName\"\r\n\r\n../../it's.jpg\r\n"
            "--cut-here\r\nContent-Disposition: form-data; name=\"file\"; filename=\"../../it's.jpg\"\r\n"
            "Content-Type: " +
                type + "\r\n\r\n" + bytes + "\r\n--cut-here--\r\n");
    }

    std::string Create(const std::string& kind, const Json& body) const {
        return Ok(Call("POST", kind, body.dump()))["id"];
    }

    LocalBackend Backend;
    std::string Token = Backend.Register().AccessToken;
};

}  // namespace kestu::test
