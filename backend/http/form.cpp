/*
 * Turns a request's body, arriving in pieces, into held text or the parts of a form without
 * needing all of it at once. Take counts a piece, then gives plain text to Hold, or adds a form's
 * bytes to _pending and runs Parse, a state machine that goes on from where the last piece left
 * it. StartPart picks the record that Content then fills, in memory or in a draft. Once Refuse has
 * stored a refusal, Take and Finish return false. Finish must follow the last piece, as it is what
 * notices a form without its closing boundary.
 */
#include "backend/http/form.h"

#include <system_error>
#include <utility>

#include <fmt/core.h>

#include "backend/security/crypto.h"

namespace kestu::backend {
namespace {

/// A part's headers are a few short lines.
constexpr std::size_t kMaxPartHeadBytes = 8 << 10;

std::string_view Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && LowerCase(std::string(a)) == LowerCase(std::string(b));
}

/// The parameters of a header value such as `form-data; name="a"; filename="b;c"`, by lower-case name.
std::map<std::string, std::string> ParametersOf(std::string_view value) {
    // `at` stands on the semicolon before the next parameter; when there is none it becomes npos,
    // which ends the loop.
    std::map<std::string, std::string> parameters;
    std::size_t at = value.find(';');
    while (at != std::string_view::npos && at < value.size()) {
        const std::size_t equals = value.find('=', at + 1);
        if (equals == std::string_view::npos) break;
        const std::string name = LowerCase(std::string(Trim(value.substr(at + 1, equals - at - 1))));
        std::size_t next = equals + 1;
        while (next < value.size() && (value[next] == ' ' || value[next] == '\t')) ++next;
        std::string text;
        // Inside quotes a semicolon is plain text, and a backslash is dropped while the character
        // after it is taken as it is, even a quote.
        if (next < value.size() && value[next] == '"') {
            for (++next; next < value.size() && value[next] != '"'; ++next) {
                if (value[next] == '\\' && next + 1 < value.size()) ++next;
                text += value[next];
            }
            // Searching from the closing quote skips the semicolons inside the text. If the quote
            // never closes, `next` is at the end and nothing more is found.
            next = value.find(';', next);
        } else {
            const std::size_t end = value.find(';', next);
            text = Trim(value.substr(next, end == std::string_view::npos ? std::string_view::npos : end - next));
            next = end;
        }
        // The first of two parameters with the same name wins.
        parameters.try_emplace(name, std::move(text));
        at = next;
    }
    return parameters;
}

}  // namespace

// Blanks around the type and the case of its letters do not matter. Without a boundary the
// delimiter stays empty, so IsForm is false and the body is held as text. The line break belongs
// to the delimiter, so it does not end up in the content before it.
BodyReader::BodyReader(std::string_view contentType, std::filesystem::path drafts) : _drafts(std::move(drafts)) {
    const std::size_t semicolon = contentType.find(';');
    if (!SameLetters(Trim(contentType.substr(0, semicolon)), "multipart/form-data")) return;
    const auto parameters = ParametersOf(contentType);
    const auto boundary = parameters.find("boundary");
    if (boundary != parameters.end() && !boundary->second.empty()) _delimiter = "\r\n--" + boundary->second;
}

// The first refusal stands, whatever fails later. It returns false so that a caller can refuse and
// return in one statement.
bool BodyReader::Refuse(int status, std::string detail) {
    if (!_refusal) _refusal = Refusal{status, std::move(detail)};
    return false;
}

// One count covers the plain text and the bytes of all parts held in memory together. It is raised
// before the copy, so the piece that passes the limit is not stored.
bool BodyReader::Hold(std::string_view bytes, std::string& into) {
    _held += bytes.size();
    if (_held > kMaxHeldBytes) return Refuse(413, "The body is too large.");
    into.append(bytes);
    return true;
}

bool BodyReader::Take(std::string_view piece) {
    if (_refusal) return false;
    // Counts boundaries, part headers, bytes bound for a draft and dropped bytes too, unlike
    // `_held`.
    _body.Size += piece.size();
    if (_body.Size > kMaxBodyBytes) return Refuse(413, "The body is too large.");
    if (!IsForm()) return Hold(piece, _body.Text);
    _pending.append(piece);
    return Parse();
}

bool BodyReader::Finish() {
    if (_refusal) return false;
    // Text may end anywhere, but a form is complete only once its closing boundary has been
    // parsed.
    if (IsForm() && _state != State::Done) return Refuse(400, "The body is cut off or malformed.");
    return true;
}

bool BodyReader::Content(std::string_view bytes) {
    // A repeated part is read and dropped.
    if (!_part || bytes.empty()) return true;
    if (!_part->Draft) return Hold(bytes, _part->Bytes);
    // A full disk ends the upload, not the connection.
    try {
        _part->Draft->Append(bytes);
        return true;
    } catch (const std::system_error& error) {
        fmt::print(stderr, "An upload could not be stored: {}\n", error.what());
        return Refuse(500, "The upload could not be stored.");
    }
}

// The headers come without the empty line that ends them. They are a view into `_pending`, which
// must not change until this returns.
bool BodyReader::StartPart(std::string_view headers) {
    // Parts with a repeated name count as well, so the 17th part is refused whatever it is called.
    if (++_parts > kMaxParts) return Refuse(413, "The form has too many parts.");
    std::map<std::string, std::string> disposition;
    std::string type;
    for (std::size_t start = 0; start < headers.size();) {
        std::size_t end = headers.find("\r\n", start);
        // The last line has no line break after it. `start` then lands beyond the end, which stops
        // the loop.
        if (end == std::string_view::npos) end = headers.size();
        const std::string_view line = headers.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (SameLetters(name, "content-disposition"))
            disposition = ParametersOf(value);
        else if (SameLetters(name, "content-type"))
            type = value;
    }
    if (!disposition.contains("name")) return Refuse(400, "The body is cut off or malformed.");
    const auto [entry, isNew] = _body.Parts.try_emplace(disposition["name"]);
    // A map does not move its entries, so the pointer stays good while later parts are added. A
    // repeated name leaves it null, and the first part of that name is kept.
    _part = isNew ? &entry->second : nullptr;
    if (!_part) return true;
    _part->FileName = disposition["filename"];
    _part->ContentType = type;
    // Without a draft, Content sends the bytes to Hold. That goes for plain fields, and for files
    // too when there is no folder for drafts.
    if ((_part->FileName.empty() && type.empty()) || _drafts.empty()) return true;
    try {
        _part->Draft = std::make_unique<DraftFile>(_drafts / (RandomId() + ".part"));
        return true;
    } catch (const std::system_error& error) {
        fmt::print(stderr, "An upload could not be stored: {}\n", error.what());
        return Refuse(500, "The upload could not be stored.");
    }
}

// Each round either uses up a boundary or headers and changes state, or returns. True means that
// more bytes are needed or the form is done; false means that the body was refused.
bool BodyReader::Parse() {
    for (;;) {
        // Taken anew in each round, because the erasures below change the text it views.
        const std::string_view pending = _pending;
        switch (_state) {
            case State::Preamble: {
                // The first boundary may begin the body, with no line break before it.
                const std::string_view first = std::string_view(_delimiter).substr(2);
                const std::size_t found = pending.starts_with(first) ? 0 : pending.find(_delimiter);
                if (found == std::string_view::npos) {
                    // Drops the preamble but keeps a delimiter's length of it, since a boundary
                    // may be split between two pieces.
                    _pending.erase(0, pending.size() - std::min(pending.size(), _delimiter.size()));
                    return true;
                }
                // For the boundary "x", a body that begins with "--x" loses 3 bytes here. One that
                // begins with a line break and then "--x" loses 5, although `found` is 0 for both.
                _pending.erase(0,
                               found + (found == 0 && pending.starts_with(first) ? first.size() : _delimiter.size()));
                _state = State::AfterBoundary;
                break;
            }
            case State::AfterBoundary:
                // Two bytes tell whether the form ends or another part follows, and they may come
                // in different pieces.
                if (pending.size() < 2) return true;
                if (pending.starts_with("--")) {
                    _state = State::Done;
                } else if (pending.starts_with("\r\n")) {
                    _state = State::Headers;
                    _pending.erase(0, 2);
                } else {
                    return Refuse(400, "The body is cut off or malformed.");
                }
                break;
            case State::Headers: {
                const std::size_t end = pending.starts_with("\r\n") ? 0 : pending.find("\r\n\r\n");
                if (end == std::string_view::npos) {
                    // Without this check, headers that never end would pile up in `_pending` until
                    // the limit on the whole body.
                    if (pending.size() > kMaxPartHeadBytes) return Refuse(400, "The body is cut off or malformed.");
                    return true;
                }
                if (!StartPart(pending.substr(0, end))) return false;
                // Erased only now, because StartPart was reading from these bytes.
                _pending.erase(0, end == 0 ? 2 : end + 4);
                _state = State::Content;
                break;
            }
            case State::Content: {
                // For the boundary "x" the delimiter is 5 bytes long. Of 10 pending bytes without
                // it, 6 go to the part and 4 wait for the next piece.
                const std::size_t found = pending.find(_delimiter);
                if (found == std::string_view::npos) {
                    // The tail may be the start of a delimiter.
                    const std::size_t keep = std::min(pending.size(), _delimiter.size() - 1);
                    if (!Content(pending.substr(0, pending.size() - keep))) return false;
                    _pending.erase(0, pending.size() - keep);
                    return true;
                }
                if (!Content(pending.substr(0, found))) return false;
                _pending.erase(0, found + _delimiter.size());
                _state = State::AfterBoundary;
                break;
            }
            // Whatever follows the closing boundary is dropped, though Take still counts it.
            case State::Done: _pending.clear(); return true;
        }
    }
}

}  // namespace kestu::backend
