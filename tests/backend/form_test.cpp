#include "backend/http/form.h"

#include <gmock/gmock.h>

#include "support/temporary_folder.h"

namespace kestu::test {
namespace {

using backend::BodyReader;

constexpr const char* kType = "multipart/form-data; boundary=\"cut here\"";

const std::string kForm =
    "preamble\r\n--cut here\r\nContent-Disposition: form-data; name=\"FileName\"\r\n\r\nit's; \"a\".jpg\r\n"
    "--cut here\r\ncontent-disposition: form-data; name=\"file\"; filename=\"a;b.jpg\"\r\nContent-Type: image/jpeg\r\n"
    "\r\n\r\n--cut her\r\n-\r\n--cut here\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nrepeated\r\n"
    "--cut here--\r\nepilogue";

TEST(Form, PartsComeWholeHoweverTheBodyIsCut) {
    const TemporaryFolder drafts;
    for (std::size_t piece = 1; piece <= kForm.size(); ++piece) {
        BodyReader reader(kType, drafts.Path());
        for (std::size_t at = 0; at < kForm.size(); at += piece)
            ASSERT_TRUE(reader.Take(std::string_view(kForm).substr(at, piece))) << piece;
        ASSERT_TRUE(reader.Finish()) << piece;
        auto& parts = reader.Result().Parts;
        ASSERT_EQ(parts.size(), 2u) << piece;
        EXPECT_EQ(parts["FileName"].Bytes, "it's; \"a\".jpg");
        EXPECT_EQ(parts["FileName"].Draft, nullptr);
        const auto& file = parts["file"];
        EXPECT_EQ(file.FileName, "a;b.jpg");
        EXPECT_EQ(file.ContentType, "image/jpeg");
        // A line that looks much like the boundary is the file's.
        ASSERT_NE(file.Draft, nullptr);
        EXPECT_EQ(file.Draft->Size(), std::string("\r\n--cut her\r\n-").size()) << piece;
    }
}

TEST(Form, FaultsAndExcessAreRefused) {
    std::string parts;
    for (int part = 0; part <= 16; ++part)
        parts += "--b\r\nContent-Disposition: form-data; name=\"f" + std::to_string(part) + "\"\r\n\r\nx\r\n";
    const std::tuple<const char*, std::string, std::string, int> cases[]{
        {"cut off", "multipart/form-data; boundary=b", "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx",
         400},
        {"no name", "multipart/form-data; boundary=b", "--b\r\nContent-Type: text/plain\r\n\r\nx\r\n--b--", 400},
        {"no line break", "multipart/form-data; boundary=b", "--bxx", 400},
        {"endless part head", "multipart/form-data; boundary=b", "--b\r\n" + std::string(9000, 'h'), 400},
        {"too many parts", "multipart/form-data; boundary=b", parts + "--b--", 413},
        {"too much text", "application/json", std::string(BodyReader::kMaxHeldBytes + 1, ' '), 413}};
    for (const auto& [name, type, body, status] : cases) {
        BodyReader reader(type, {});
        const bool taken = reader.Take(body) && reader.Finish();
        EXPECT_FALSE(taken) << name;
        ASSERT_TRUE(reader.Refused()) << name;
        EXPECT_EQ(reader.Refused()->Status, status) << name;
    }
}

}  // namespace
}  // namespace kestu::test
