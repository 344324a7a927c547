#include <thread>

#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include "backend/backend_test.h"
#include "support/attacks.h"

namespace kestu::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// What a few clients without an account try, to stop the service for everyone else.
class Connections : public BackendTest {
protected:
    std::string Page() const { return Backend.Setting("websiteUrl") + "help"; }

    /// A public file of that many megabytes.
    std::string PublicFile(int megabytes) const {
        const std::string path =
            Ok(Upload("Content", Video() + std::string(megabytes << 20, 'x'), "video/mp4"))["path"];
        return path.substr(path.find("/files/"));
    }
};

// Each holds a worker of a pool, or the pool's queue, for as long as its peer keeps up its pace, unless no peer's pace
// can hold anything but its own connection.
TEST_F(Connections, SlowPeersHoldUpNobody) {
    const std::string file = PublicFile(24);
    const std::pair<const char*, std::function<Attack()>> attacks[]{
        {"slow closers", [&] { return SlowClosers(Backend, 40); }},
        {"pipelined tricklers", [&] { return PipelinedTricklers(Backend, 40); }},
        {"slow readers", [&] { return SlowReaders(Backend, file, 40); }}};
    for (const auto& [name, attack] : attacks) {
        const Attack under = attack();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        // Each on a new connection, as a new client's.
        EXPECT_EQ(Backend.Send("GET", Page(), {{"Connection", "close"}}).Status, 200) << name;
        EXPECT_EQ(Backend.Send("GET", Url("/push"), {{"Connection", "close"}}).Status, 200) << name;
    }
}

TEST_F(Connections, AReconnectingFloodResetsNobody) {
    // So that the flood fills the connections that the descriptors allow.
    RaiseDescriptorLimit();
    Backend.LimitDescriptors(1024);
    Backend.Restart();
    const Attack flood = ReconnectingFlood(Backend, 1500);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (int probe = 0; probe < 20; ++probe) {
        EXPECT_EQ(Backend.Send("GET", Url("/push"), {{"Connection", "close"}}).Status, 200) << probe;
        EXPECT_EQ(Call("POST", "Scene", R"({"name":"busy"})").Status, 200) << probe;
    }
}

// More clients than there is room for, each in the middle of its head: the one that has taken longest makes way.
TEST_F(Connections, HeadsThatFillEveryPlaceShutOutNobody) {
    RaiseDescriptorLimit();
    Backend.LimitDescriptors(512);
    Backend.Restart();
    std::vector<int> clients;
    for (int client = 0; client < 400; ++client)
        clients.push_back(ConnectFrom(PagesPort(Backend), "GET /help HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // Long enough for each to be read as a head begun, not for its deadline.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(Backend.Send("GET", Page(), {{"Connection", "close"}}).Status, 200);
    EXPECT_EQ(Backend.Send("GET", Url("/push"), {{"Connection", "close"}}).Status, 200);
    for (const int client : clients) close(client);
}

TEST_F(Connections, ATlsPeersAbruptEndDropsNoOtherRequest) {
    const Attack churn([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            TlsClient client(SecurePort(Backend), Backend.Setting("trustedAuthority"));
            client.Send("GET /push HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            client.Abandon();
        }
    });
    int answered = 0;
    for (int request = 0; request < 200; ++request) answered += Backend.Send("GET", Url("/push")).Status == 200;
    EXPECT_EQ(answered, 200);
}

TEST_F(Connections, AHalfClosedRequestIsAnswered) {
    const std::string request = "GET /help HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int round = 0; round < 10; ++round) {
        const int plain = ConnectFrom(PagesPort(Backend), request);
        shutdown(plain, SHUT_WR);
        EXPECT_THAT(ReadAll(plain), StartsWith("HTTP/1.1 200")) << round;
        close(plain);

        TlsClient secure(SecurePort(Backend), Backend.Setting("trustedAuthority"));
        secure.Send("GET /push HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /push HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        secure.HalfClose();
        const std::string replies = secure.ReadAll();
        // Both requests that had arrived whole.
        EXPECT_THAT(replies, StartsWith("HTTP/1.1 200")) << round;
        EXPECT_THAT(replies.substr(1), HasSubstr("HTTP/1.1 200")) << round;
    }
}

TEST_F(Connections, AnOverLongHeadIsRefusedAtOnce) {
    std::string lines;
    for (int line = 0; line < 2000; ++line) lines += fmt::format("X-Filler-{}: {}\r\n", line, std::string(100, 'a'));
    const std::string heads[]{
        "GET /help HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lines + "\r\n",
        // With a body that has partly come.
        "POST /authorize HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n" + lines + "\r\naction=sign-in"};
    for (const std::string& head : heads) {
        const int client = ConnectFrom(PagesPort(Backend));
        // The backend may close the connection before the head has all been sent.
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        EXPECT_THAT(ReadAll(client), StartsWith("HTTP/1.1 431")) << head.substr(0, 30);
        close(client);
    }
    EXPECT_EQ(Backend.Send("GET", Page()).Status, 200);
}

TEST_F(Connections, ChunkedAndAnnouncedBodiesAreRead) {
    const std::string head = "POST /links HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    const std::pair<const char*, std::string> requests[]{
        {"chunked with a trailer", head + "Transfer-Encoding: chunked\r\nTrailer: "
                                          "X-Sum\r\n\r\n5\r\n{\"tit\r\n8\r\nle\":\"a\"}\r\n0\r\nX-Sum: 1\r\n\r\n"},
        // The client waits to be told to go on; then the body follows.
        {"expecting to go on", head + "Content-Length: 13\r\nExpect: 100-continue\r\n\r\n"}};
    for (const auto& [name, request] : requests) {
        TlsClient client(SecurePort(Backend), Backend.Setting("trustedAuthority"));
        client.Send(request);
        if (request.find("Expect") != std::string::npos) {
            EXPECT_THAT(client.ReadSome(4096), StartsWith("HTTP/1.1 100")) << name;
            client.Send(R"({"title":"a"})");
        }
        client.HalfClose();
        EXPECT_THAT(client.ReadAll(), HasSubstr(R"("title":"a")")) << name;
    }
}

// Without a deadline, or a limit that both servers share, connections would keep the descriptors that drafts and the
// database need.
TEST_F(Connections, IdleConnectionsAreClosedOnTheirOwn) {
    const std::pair<const char*, int> waiting[]{
        {"idle plain", ConnectFrom(PagesPort(Backend))},
        {"half a head", ConnectFrom(PagesPort(Backend), "GET /help HTTP/1.1\r\n")},
        {"no handshake", ConnectFrom(SecurePort(Backend))}};
    for (const auto& [name, client] : waiting) {
        // The end of the stream comes, and no timeout of the client's.
        char byte = 0;
        ssize_t count = -1;
        for (int second = 0; second < 30 && count < 0; ++second) count = recv(client, &byte, 1, 0);
        EXPECT_EQ(count, 0) << name;
        close(client);
    }
}

TEST_F(Connections, BothServersFitTheDescriptors) {
    RaiseDescriptorLimit();
    Backend.LimitDescriptors(1024);
    Backend.Restart();
    std::vector<int> idle;
    for (int client = 0; client < 600; ++client) {
        idle.push_back(ConnectFrom(PagesPort(Backend)));
        idle.push_back(ConnectFrom(SecurePort(Backend)));
    }
    const std::string file = PublicFile(1);
    const HttpReply download = Backend.Send("GET", Url(file));
    EXPECT_EQ(download.Status, 200);
    EXPECT_EQ(download.Body.size(), Video().size() + (1 << 20));
    for (const int client : idle) close(client);
}

TEST_F(Connections, MemoryHeldByWaitingConnectionsIsGivenBack) {
    RaiseDescriptorLimit();
    // A sanitizer holds freed memory back on purpose, to catch its use; here only what the backend holds counts.
    setenv("ASAN_OPTIONS", "quarantine_size_mb=0:allocator_release_to_os_interval_ms=0", 1);
    Backend.Restart();
    unsetenv("ASAN_OPTIONS");
    const std::string start =
        "POST /authorize HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 200000\r\n\r\n" +
        std::string(134 << 10, 'a');
    const double before = Backend.Megabytes("VmRSS");
    std::vector<int> clients;
    for (int client = 0; client < 8000; ++client) clients.push_back(ConnectFrom(PagesPort(Backend), start));
    for (const int client : clients) close(client);
    // Once they are gone and nothing is under way, a moment later.
    for (int look = 0; look < 100 && Backend.Megabytes("VmRSS") - before > 100; ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LT(Backend.Megabytes("VmRSS") - before, 100);
}

}  // namespace
}  // namespace kestu::test
