/*
 * Takes addresses apart, puts them together and escapes their pieces, with curl doing the escaping
 * and the web rules. Uri::Parse splits the text at its separators, then has CanonicalWebLocation
 * bring http and https locations into one form; other schemes keep theirs as written.
 */
#include "engine/http/uri.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

#include "engine/base/strings.h"

namespace kestu::inline engine {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The cast matters: std::tolower is undefined for a negative char.
    for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lower;
}

bool IsScheme(std::string_view text) {
    const auto fits = [](unsigned char each) {
        return std::isalnum(each) || each == '+' || each == '-' || each == '.';
    };
    // A letter must come first, so "web+app" passes and "1a" does not.
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) && std::ranges::all_of(text, fits);
}

/// Takes the separator and what follows it off the text.
std::string CutFrom(std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    // Without the separator the text stays whole. In Parse, a text without a colon thus gets an
    // empty location and is refused.
    if (at == std::string::npos) return {};
    std::string rest = text.substr(at + 1);
    text.erase(at);
    return rest;
}

std::optional<std::string> CanonicalWebLocation(const Uri& uri) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    const auto get = [&](CURLUPart part) {
        char* text = nullptr;
        // Leaves out a port that is the scheme's own: "//Example.com:443" under https ends as
        // "//example.com/".
        curl_url_get(url.get(), part, &text, CURLU_NO_DEFAULT_PORT);
        return text ? std::string(CurlText(text, curl_free).get()) : std::string();
    };
    if (!uri.Location.starts_with("//")) return std::nullopt;
    if (curl_url_set(url.get(), CURLUPART_URL, (uri.Scheme + ':' + uri.Location).c_str(), 0) != CURLUE_OK) return {};
    const std::string host = LowerCase(get(CURLUPART_HOST));
    if (host.find('%') != std::string::npos) return std::nullopt;
    curl_url_set(url.get(), CURLUPART_HOST, host.c_str(), 0);
    // Drops the scheme and its colon, 6 characters for "https:".
    return get(CURLUPART_URL).substr(uri.Scheme.size() + 1);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    // curl takes a length of 0 to mean a zero-terminated text, which a view need not be.
    // PercentDecode guards against the same.
    if (text.empty()) return {};
    // A segment of dots alone would be resolved away, and take the request to another path.
    if (text == "." || text == "..") return text.size() == 1 ? "%2E" : "%2E%2E";
    return CurlText(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free).get();
}

std::string PercentDecode(std::string_view text) {
    if (text.empty()) return {};
    int size = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size), curl_free);
    // The size comes from curl because a decoded "%00" would end the text early.
    return {decoded.get(), static_cast<std::size_t>(size)};
}

std::string EncodeQuery(const QueryParameters& parameters) {
    std::string query;
    for (const auto& [key, value] : parameters)
        query += (query.empty() ? "" : "&") + PercentEncode(key) + "=" + PercentEncode(value);
    return query;
}

std::string WithQuery(std::string address, const QueryParameters& parameters) {
    address += address.find('?') == std::string::npos ? '?' : '&';
    return address + EncodeQuery(parameters);
}

std::optional<Uri> Uri::Parse(std::string_view text) {
    std::string rest;
    for (const char each : Trim(text)) {
        if (std::iscntrl(static_cast<unsigned char>(each))) return std::nullopt;
        rest += each == ' ' ? "%20" : std::string(1, each);
    }
    Uri uri;
    uri.Fragment = CutFrom(rest, '#');
    uri.Query = CutFrom(rest, '?');
    uri.Location = CutFrom(rest, ':');
    uri.Scheme = LowerCase(rest);
    if (uri.Location.empty() || !IsScheme(uri.Scheme)) return std::nullopt;
    if (!uri.IsWeb()) return uri;

    const auto location = CanonicalWebLocation(uri);
    if (!location) return std::nullopt;
    uri.Location = *location;
    return uri;
}

std::string Uri::Text() const {
    return Scheme + ':' + Location + (Query.empty() ? "" : '?' + Query) + (Fragment.empty() ? "" : '#' + Fragment);
}

}  // namespace kestu::inline engine
