/*
 * Relays requests to the backend and spoils about a quarter of the replies while Faulty is set.
 * The constructor writes a configuration that names the proxy's address instead of the backend's;
 * Relay then draws a fault for each request, has Forward fetch the real reply, and damages it.
 * Addresses in replies are rewritten too, so that later requests also come this way.
 */
#include "robustness/faulty_proxy.h"

#include <array>

#include <fmt/core.h>

#include "engine/base/file_draft.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace kestu::test {
namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Goes on behind the inserted text, so a replacement that contains the searched text is not
    // replaced again.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

void Corrupt(std::string& body, Chance& chance) {
    if (auto document = nlohmann::ordered_json::parse(body, nullptr, false); !document.is_discarded()) {
        // One to four values change in a JSON body; in another body, 1 to 64 random bytes do, and
        // its length stays.
        for (auto count = chance.Below(4) + 1; count > 0; --count) chance.Spoil(document);
        body = document.dump();
    } else if (!body.empty()) {
        for (auto count = chance.Below(64) + 1; count > 0; --count)
            chance.Among(body) = static_cast<char>(chance.Below(256));
    }
}

}  // namespace

FaultyProxy::FaultyProxy(const LocalBackend& backend, unsigned seed) : _backend(backend), _seed(seed) {
    WriteWholeFile(ConfigurationFile(),
                   Replaced(*ReadWholeFile(backend.ConfigurationFile()), _origin, _server.Url("")));
    for (const char* target : {"", "/api/v1/sites?"})
        _server.AnswerBy(target, std::bind_front(&FaultyProxy::Relay, this));
}

std::string FaultyProxy::Relay(const std::string& request) {
    enum class Fault { Delay, Drop, Refuse, CutOff, Shorten, Corrupt, None };
    // Each request has its own generator, made from the seed and its number: with seed 5 the third
    // gets 5 + 7919 * 3 = 23762. Draws for one request thus do not shift those for another.
    Chance chance(_seed + 7919 * ++Requests);
    const Fault fault =
        Faulty && chance.OneIn(4) ? static_cast<Fault>(std::min<std::size_t>(chance.Below(8), 5)) : Fault::None;
    Faults += fault != Fault::None;

    // Comes before the faults, so the backend has carried out even a request whose reply is then
    // dropped or refused.
    HttpReply reply = Forward(request);
    if (fault == Fault::Drop) return "";
    if (fault == Fault::Delay) std::this_thread::sleep_for(std::chrono::milliseconds(chance.Below(1500)));
    if (fault == Fault::Shorten) reply.Body.resize(chance.Below(reply.Body.size() + 1));
    if (fault == Fault::Corrupt) Corrupt(reply.Body, chance);
    if (fault == Fault::Refuse) {
        constexpr std::array kStatuses{204, 401, 403, 404, 500, 503};
        reply = {.Status = chance.Among(kStatuses)};
    }
    // A reply cut off promises one byte more than it sends, say 101 for a body of 100. A shortened
    // one states its new length and looks complete.
    return fmt::format("HTTP/1.1 {} Relayed\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", reply.Status,
                       reply.Body.size() + (fault == Fault::CutOff), reply.Body);
}

HttpReply FaultyProxy::Forward(const std::string& request) const {
    const std::size_t end = request.find("\r\n\r\n");
    const auto lines = Split(std::string_view(request).substr(0, end), '\n'), words = Split(lines.front(), ' ');
    Fields headers;
    for (const std::string_view line : lines) {
        const std::string_view name = line.substr(0, line.find(':'));
        // The rest of the headers, such as Host, belong to the connection with the proxy and stay
        // behind.
        for (const char* passed : {"authorization", "content-type", "date"}) {
            if (EqualsIgnoringCase(name, passed)) headers[passed] = Trim(line.substr(name.size() + 1));
        }
    }
    // The body starts after the four characters of the blank line.
    HttpReply reply =
        _backend.Send(std::string(words.at(0)), _origin + std::string(words.at(1)), headers, request.substr(end + 4));
    reply.Body = Replaced(std::move(reply.Body), _origin, _server.Url(""));
    return reply;
}

}  // namespace kestu::test
