#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/http/message.h"
#include "backend/storage/disk.h"

namespace kestu::backend {

/// A request that is not answered by a route: its status and detail.
struct Refusal {
    int Status;
    std::string Detail;
};

/// What a request's body became as it arrived: text, or the parts of a form with their files in drafts.
struct Body {
    struct Part {
        std::string FileName, ContentType, Bytes;
        std::unique_ptr<DraftFile> Draft;
    };

    std::string Text;
    std::map<std::string, Part> Parts;
    std::size_t Size = 0;
};

/// Reads a body piece by piece, within the limits: a form's files, the parts with a file name or a type, go to
/// drafts in that folder if there is one; anything else is held.
class BodyReader {
public:
    static constexpr std::size_t kMaxBodyBytes = 256 << 20;
    /// Of a body, what is not a form's file.
    static constexpr std::size_t kMaxHeldBytes = 16 << 20;
    /// Each part costs a record, and a file's draft a descriptor.
    static constexpr std::size_t kMaxParts = 16;

    /// Takes the request's Content-Type.
    BodyReader(std::string_view contentType, std::filesystem::path drafts);

    /// False once the body is refused.
    bool Take(std::string_view piece);
    /// At the body's end: false if a form was cut off or malformed.
    bool Finish();

    bool IsForm() const { return !_delimiter.empty(); }
    const std::optional<Refusal>& Refused() const { return _refusal; }
    Body& Result() { return _body; }

private:
    enum class State { Preamble, AfterBoundary, Headers, Content, Done };

    bool Refuse(int status, std::string detail);
    bool Hold(std::string_view bytes, std::string& into);
    bool Content(std::string_view bytes);
    bool StartPart(std::string_view headers);
    bool Parse();

    std::filesystem::path _drafts;
    /// "\r\n--" and the boundary; empty when the body is not a form.
    std::string _delimiter;
    State _state = State::Preamble;
    /// Arrived and not yet parsed: never more than a delimiter's length, or a part's headers.
    std::string _pending;
    Body::Part* _part = nullptr;
    std::size_t _parts = 0;
    std::size_t _held = 0;
    Body _body;
    std::optional<Refusal> _refusal;
};

}  // namespace kestu::backend
