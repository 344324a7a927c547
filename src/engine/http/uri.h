#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::inline engine {

/// Keeps only what RFC 3986 leaves unreserved, so that the text stays one path segment or one query value.
std::string PercentEncode(std::string_view text);
/// What is no escape stays as it is.
std::string PercentDecode(std::string_view text);

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// As in "a=1&b=2", which is also the body of a simple form.
std::string EncodeQuery(const QueryParameters& parameters);
/// The address with the parameters added to whatever query it has.
std::string WithQuery(std::string address, const QueryParameters& parameters);

/// An absolute address, taken apart. Nothing in it is decoded.
struct Uri {
    /// Nothing without a scheme, with control characters, or for a web address without a proper host.
    static std::optional<Uri> Parse(std::string_view text);

    bool IsWeb() const { return Scheme == "http" || Scheme == "https"; }
    std::string Text() const;

    /// In lower case.
    std::string Scheme;
    /// All between the scheme's colon and the query. For the web it is canonical, as in "//example.com/".
    std::string Location;
    /// Without their "?" and "#".
    std::string Query, Fragment;
};

}  // namespace kestu::inline engine
