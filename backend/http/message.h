#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::backend {

/// Ends a request with this status, as a problem-details record whose detail is the message.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& detail, std::map<std::string, std::string> headers = {})
        : runtime_error(detail), Status(status), Headers(std::move(headers)) {}

    int Status;
    /// Sent with the problem, such as "Allow".
    std::map<std::string, std::string> Headers;
};

class DraftFile;

struct FormPart {
    std::string_view FileName;
    std::string_view ContentType;
    /// Empty for a file that came in a draft.
    std::string_view Bytes;
    /// Where a file part went as it arrived. Whoever keeps it must commit it; else it is removed after the request.
    DraftFile* Draft = nullptr;
};

/// Its views last as long as the call of the handler.
struct Request {
    std::string Method;
    /// The path's segments, each decoded by itself so that an encoded slash stays inside its segment.
    std::vector<std::string> Segments;
    /// The segment that stood for `{}` in the route.
    std::string Id;
    /// True even for a bare question mark.
    bool HasQuery = false;
    /// From the query and from a URL-encoded body.
    std::multimap<std::string, std::string> Parameters;
    /// By lower-case name.
    std::map<std::string, std::string> Headers;
    std::map<std::string, FormPart> Parts;
    std::string_view Body;

    /// Empty when absent.
    std::string Parameter(const std::string& name) const;
    std::string Header(const std::string& name) const;
    FormPart Part(const std::string& name) const;
    /// Throws HttpError unless the parameter is absent or a whole number that is not negative.
    std::optional<int> Number(const std::string& name) const;
};

struct FileSlice {
    std::filesystem::path Path;
    std::size_t Offset = 0;
    std::size_t Length = 0;
};

struct Response {
    int Status = 200;
    std::string ContentType;
    std::string Body;
    std::map<std::string, std::string> Headers;
    /// Streamed in place of the body.
    std::optional<FileSlice> File;
};

Response Redirect(std::string location);
std::string PercentEncode(std::string_view text);
std::string LowerCase(std::string text);

}  // namespace kestu::backend
