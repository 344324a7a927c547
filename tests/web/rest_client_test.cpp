/*
 * Runs the REST client, the web client beneath it and the URI parser against a stub HTTP server
 * inside a driven application. Most tests first register canned answers by path, then await a
 * request through the app, and finally check the value or failure returned, the bytes the server
 * recorded, or the dialogs on screen. The lane test instead blocks on plain futures, so no frames
 * advance while it waits. The URI cases need neither server nor app.
 */
#include "web/rest/rest_client.h"

#include <gmock/gmock.h>

#include "content/api/resources_json.h"
#include "engine/base/clock.h"
#include "engine/http/uri.h"
#include "engine/http/web_client.h"
#include "support/driver.h"
#include "support/local_backend.h"
#include "support/stub_server.h"
#include "web/rest/pagination.h"

namespace kestu::test {
namespace {

using content::Campaign;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using Failure = WebRequestError::Failure;

class RestClientTest : public testing::Test {
protected:
    // Awaits the task and turns its WebRequestError into a comparable pair of kind and status. Any
    // other exception, such as a JsonError, passes through, and a task that succeeds raises
    // runtime_error, so a missing failure cannot go unnoticed.
    template <class T>
    std::pair<Failure, int> FailureOf(const Task<T>& task) {
        try {
            App.Await(task);
        } catch (const WebRequestError& error) {
            return {error.Kind, error.Status};
        }
        throw std::runtime_error("The request did not fail.");
    }

    // Declaration order matters: App's initializer asks Server for its configuration file, so
    // Server must be constructed first, and it is destroyed after App.
    StubServer Server;
    Driver App{{.ConfigFile = Server.ConfigurationFile()}};
    web::RestClient Client;
};

TEST_F(RestClientTest, SendsItsHeadersAndBody) {
    using namespace std::chrono;
    Clock::Current().SetNow(sys_days(1994y / 11 / 6) + 8h + 49min + 37s);
    Server.Answer("/", R"({"campaignName": "Back", "dateCreated": "2024-05-01T14:30:00.1234567+02:00"})");
    Campaign campaign;
    campaign.Name = "Thère";

    const auto answer = App.Await(Client.Put<Campaign>("Campaign/1", campaign, true));
    App.Await(Client.Post<Campaign>("Open", false));
    App.Await(Client.LegacyGet<Campaign>("old.aspx?id=1"));

    EXPECT_EQ(answer->Name, "Back");
    // The +02:00 offset is converted to UTC, so 14:30 becomes 12:30, and the seventh fractional
    // digit is dropped, leaving microseconds.
    EXPECT_EQ(FormatIsoDate(answer->DateCreated), "2024-05-01T12:30:00.123456Z");
    EXPECT_THAT(Server.RequestLines(),
                testing::ElementsAre("PUT /api/Campaign/1", "POST /api/Open", "GET /legacy/old.aspx?id=1"));
    const auto requests = Server.Requests();
    // The expected headers form one substring, so their order is checked too. With no login in
    // this test, the authorized request still carries a Bearer header, with an empty token.
    EXPECT_THAT(
        requests[0],
        AllOf(HasSubstr("\r\ndate: Sun, 06 Nov 1994 08:49:37 GMT\r\ncontent-type: application/json\r\n"
                        "authorization: Bearer \r\n"),
              testing::EndsWith("\r\n\r\n"
                                R"({"campaignName":"Thère","sceneIds":[],"id":null,"userId":null,)"
                                R"("dateCreated":"0001-01-01T00:00:00","dateModified":"0001-01-01T00:00:00"})")));
    EXPECT_THAT(requests[1], AllOf(HasSubstr("Content-Length: 0\r\n"), Not(HasSubstr("authorization"))));
    EXPECT_THAT(requests[2], AllOf(HasSubstr("content-type: application/json"), Not(HasSubstr("authorization"))));
    EXPECT_EQ((web::PaginationParams{2, 50, "DateCreated", true}.AsQueryString()),
              "PageIndex=2&PageSize=50&OrderByField=DateCreated&Ascending=True");
}

TEST_F(RestClientTest, UnauthorizedAndNotFoundShowTheirDialogs) {
    Server.Answer("/api/Secret", "", 401);
    EXPECT_FALSE(App.Await(Client.Get<bool>("Secret", true)));
    App.WaitUntil([&] { return App.Sees("Unauthorized") && App.Sees("Login"); });
    App.Tap("Cancel");

    // Nothing is registered for this path, so the server answers 404. Get turns that into a dialog
    // and a null result here, whereas the same path with a lowercase "profile" below throws to the
    // caller.
    EXPECT_EQ(App.Await(Client.Get<Campaign>("User/Profile", true)), nullptr);
    App.WaitUntil([&] { return App.Sees("Resource Not Found"); });
    App.Tap("Ok");
    App.Wait(1);

    EXPECT_EQ(FailureOf(Client.Get<Campaign>("User/profile", true)), std::pair(Failure::Protocol, 404));
    EXPECT_EQ(FailureOf(Client.Delete("Secret")), std::pair(Failure::Protocol, 401));
    // Gives a dialog time to appear; without the wait, the check for its absence could pass too
    // early.
    App.Wait(1);
    EXPECT_FALSE(App.Sees("Resource Not Found") || App.Sees("Unauthorized"));

    // A 401 brings up the dialog even with the last argument false, while Delete on the same path
    // threw instead.
    EXPECT_EQ(App.Await(Client.Post<Campaign>("Secret", false)), nullptr);
    App.WaitUntil([&] { return App.Sees("Unauthorized"); });
    EXPECT_FALSE(App.Find("LoginWindow").IsActive());
    App.Tap("Login");
    App.WaitUntil([&] { return App.Find("LoginWindow").IsActive(); });
}

TEST_F(RestClientTest, OtherFailuresReachTheCaller) {
    Server.Answer("/api/Broken", "", 500);
    Server.Answer("/api/Html", "<html>");
    Server.Answer("/api/Empty", "");
    Server.Answer("/api/NoContent", "", 204);
    // Promises 100 body bytes but sends 2, so the transfer ends as a connection failure despite
    // its 200 status line.
    Server.AnswerRaw("/api/Cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}");
    Server.Stall("/api/Slow");

    EXPECT_EQ(FailureOf(Client.Get<Campaign>("Broken", false)), std::pair(Failure::Protocol, 500));
    EXPECT_EQ(FailureOf(Client.Get<Campaign>("Cut", false)).first, Failure::Connection);
    EXPECT_EQ(FailureOf(SendWebRequest({.Url = "http://127.0.0.1:1/"})), std::pair(Failure::Connection, 0));
    EXPECT_THROW(App.Await(Client.Get<Campaign>("Html", false)), core::JsonError);
    EXPECT_EQ(App.Await(Client.Get<Campaign>("Empty", false)), nullptr);
    // An empty body reads as null for a Campaign, but a bool has no such reading and parsing
    // throws.
    EXPECT_THROW(App.Await(Client.Get<bool>("Empty", false)), core::JsonError);
    EXPECT_FALSE(App.Await(Client.Delete("NoContent")));

    const std::stop_source cancel;
    const auto slow = Client.Get<Campaign>("Slow", false, cancel.get_token());
    // Cancelling only after the server has seen the request makes this a test of one in flight.
    // Calling back() is fine because earlier requests have already filled the list.
    App.WaitUntil([&] { return Server.RequestLines().back() == "GET /api/Slow"; });
    cancel.request_stop();
    EXPECT_THROW(App.Await(slow), OperationCancelled);
}

TEST_F(RestClientTest, ALaneRunsOneRequestAtATimeAndStartsTheNextWithoutWaitingForAFrame) {
    Server.Stall("/a");
    Server.Answer("/b", "b");
    Server.Answer("/c", "c");
    WebClient& client = WebClient::Current();
    const auto lane = std::make_shared<WebLane>();
    const std::stop_source cancel;
    auto a = client.Start({.Url = Server.Url("/a"), .Lane = lane}, cancel.get_token());
    auto b = client.Start({.Url = Server.Url("/b"), .Lane = lane}, {});
    auto c = client.Start({.Url = Server.Url("/c"), .Lane = lane}, {});
    EXPECT_EQ(client.Start({.Url = Server.Url("/b")}, {}).get().Body, "b") << "One outside the lane does not wait.";
    while (Server.CountRequests("GET /a") == 0) std::this_thread::yield();
    // The single hit is the request sent outside the lane; a count of 2 would mean the queued one
    // had overtaken the stalled /a.
    EXPECT_EQ(Server.CountRequests("GET /b"), 1);

    // No frame is stepped from here on.
    cancel.request_stop();
    // The cancelled request never delivers a value, so its future throws. The next get() blocks
    // this thread, and would hang if the lane needed a frame to move on.
    EXPECT_THROW(a.get(), std::future_error);
    EXPECT_EQ(b.get().Body, "b");
    EXPECT_EQ(c.get().Body, "c");
}

TEST_F(RestClientTest, RefusesACertificateThatNoTrustedAuthoritySigned) {
    const LocalBackend backend;
    // A rejected certificate yields the same pair as a refused connection, so kind and status
    // alone cannot tell them apart.
    EXPECT_EQ(FailureOf(SendWebRequest({.Url = backend.Setting("pushUrl")})), std::pair(Failure::Connection, 0));
}

TEST(Uri, IsCanonicalForTheWebAndRefusesWhatIsNotAbsolute) {
    // Each pair holds the input and its canonical text, or null where parsing must fail. In the
    // first, the space is trimmed, scheme and host are lowercased, the default port 443 goes and
    // an empty path becomes "/". In the second, port 81 stays, "x y/../" collapses and the query's
    // space becomes %20.
    const std::pair<const char*, const char*> cases[] = {
        {" HTTPS://Example.COM:443", "https://example.com/"},
        {"http://a.b:81/x y/../Z?q=1 2#top", "http://a.b:81/Z?q=1%202#top"},
        {"mailto:ada@example.com?subject=Hi", "mailto:ada@example.com?subject=Hi"},
        {"example.com/page", nullptr},
        {"https://", nullptr},
        {"https:example.com", nullptr},
        {"https://not a host", nullptr},
        {"https://a.b/\r\nHost: c", nullptr},
        {"", nullptr},
    };
    for (const auto& [text, canonical] : cases) {
        const auto uri = Uri::Parse(text);
        // EXPECT_STREQ accepts two null pointers as equal, so refused inputs share this check with
        // the accepted ones.
        EXPECT_STREQ(uri ? uri->Text().c_str() : nullptr, canonical) << text;
    }
}

}  // namespace

}  // namespace kestu::test
