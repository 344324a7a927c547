/*
 * Logs one event under a locale with a decimal comma, against a server that answers 500, and
 * checks the query sent and the single error logged.
 */
#include <locale>

#include <gmock/gmock.h>

#include "support/driver.h"
#include "support/stub_server.h"
#include "web/analytics/analytics_mananger.h"

namespace kestu::test {
namespace {

/// As on a device whose language writes a decimal comma.
class CommaLocale {
public:
    // The new locale owns the facet and deletes it with its last copy.
    CommaLocale() : _before(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale() { std::locale::global(_before); }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };

    std::locale _before;
};

TEST(Analytics, AnEventIsOneEncodedQueryAndItsFailureIsOnlyLogged) {
    // Declared first, so the old locale returns only after the driver and the server are gone.
    const CommaLocale comma;
    StubServer server;
    Driver app(
        {.ConfigFile = server.ConfigurationFile(), .Location = {{.Latitude = -33.8688f, .Longitude = 151.2093f}}});
    server.Answer("/api/v1/sites?", "", 500);

    web::AnalyticsMananger::LogEvent("a&b=c d", "");
    app.WaitUntil([&] { return app.Logged.Contains("HTTP status 500"); });

    // The coordinates keep their points despite the locale, and the empty second argument still
    // sends its key.
    EXPECT_THAT(server.RequestLines(),
                testing::ElementsAre(testing::MatchesRegex(
                    R"(GET /api/v1/sites\?cid=a%26b%3Dc%20d&evt=&uid=guest%7C[^&]+&lat=-33\.8688&lon=151\.2093)")));
    EXPECT_EQ(app.Logged.TakeErrors().size(), 1u);
}

}  // namespace

}  // namespace kestu::test
