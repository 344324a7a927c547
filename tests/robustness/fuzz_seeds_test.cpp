#include <fstream>

#include <gtest/gtest.h>
#include <netinet/in.h>

#include "robustness/fuzz_targets.h"

namespace kestu::test {
namespace {

TEST(FuzzSeeds, AreShownOrRefusedWithoutAFault) {
    FuzzTargets targets;
    for (const char* target : FuzzTargets::kNames) {
        for (const std::string& seed : FuzzTargets::Seeds(target)) EXPECT_NO_THROW(targets.Feed(target, seed)) << seed;
    }
}

/// The memory mappings of this process. A fuzzer that runs long runs out of them before it runs out of memory.
std::ptrdiff_t Mappings() {
    std::ifstream maps("/proc/self/maps");
    return std::count(std::istreambuf_iterator<char>(maps), {}, '\n');
}

// Each input that fetches a picture opens a connection to the stub server, whose thread keeps its stack until joined.
TEST(FuzzSeeds, TheServerBehindTheTargetsGivesBackWhatEachConnectionTook) {
    StubServer server;
    server.Answer("/picture", "bytes");
    const std::string url = server.Url("/");
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1))),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const auto fetch = [&] {
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        constexpr std::string_view kRequest = "GET /picture HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        send(client, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
        std::array<char, 4096> reply{};
        while (read(client, reply.data(), reply.size()) > 0) {
        }
        close(client);
    };
    fetch();
    const std::ptrdiff_t before = Mappings();
    for (int run = 0; run < 200; ++run) fetch();
    EXPECT_LT(Mappings() - before, 50);
}

}  // namespace

}  // namespace kestu::test
