#pragma once

#include "core/json/json.h"
#include "engine/base/strings.h"
#include "engine/http/web_request.h"

namespace kestu::web {

/// A reply read as T. Null, or false, is the empty result.
template <class T>
using Reply = std::conditional_t<std::same_as<T, bool>, bool, std::shared_ptr<T>>;

/// An empty body is no record. Throws JsonError.
template <class T>
Reply<T> DecodeReply(std::string_view body) {
    return core::Converter<Reply<T>>::ReadJson(Trim(body).empty() ? core::Json() : core::ParseJson(body));
}

/// How the repositories talk to the web API and the legacy content server; paths go behind their base addresses.
/// A 401 or 404 shows its dialog and gives the empty result, except a 404 of the user's profile and anything that
/// answers `Delete`; so does a request of a session that has ended, unsent and without a dialog. Every other failure
/// is thrown: WebRequestError, JsonError or OperationCancelled.
class RestClient : public Object {
public:
    RestClient();

    template <class T>
    Task<Reply<T>> Get(std::string requestPath, bool authorize, std::stop_token token = {}) {
        return Decode<T>(
            SendWebRequest(CreateTavloWebRequest(std::move(requestPath), "GET", authorize), std::move(token)));
    }
    template <class T>
    Task<Reply<T>> Post(std::string requestPath, bool authorize, std::stop_token token = {}) {
        return Decode<T>(
            SendWebRequest(CreateTavloWebRequest(std::move(requestPath), "POST", authorize), std::move(token)));
    }
    template <class T, class Body>
    Task<Reply<T>> Post(std::string requestPath, const Body& body, bool authorize, std::stop_token token = {}) {
        return Decode<T>(
            SendWebRequest(CreateWithBody(std::move(requestPath), "POST", body, authorize), std::move(token)));
    }
    template <class T>
    Task<Reply<T>> Post(std::string requestPath, WebForm form, std::stop_token token = {}) {
        return Decode<T>(
            SendWebRequest(CreateTavloWebFormRequest(std::move(requestPath), std::move(form)), std::move(token)));
    }
    template <class T, class Body>
    Task<Reply<T>> Put(std::string requestPath, const Body& body, bool authorize, std::stop_token token = {}) {
        return Decode<T>(
            SendWebRequest(CreateWithBody(std::move(requestPath), "PUT", body, authorize), std::move(token)));
    }
    /// Whether the status was 200.
    Task<bool> Delete(std::string requestPath, std::stop_token token = {});
    template <class T>
    Task<Reply<T>> LegacyGet(std::string requestPath, std::stop_token token = {}) {
        return Decode<T>(SendWebRequest(CreateLegacyTavloWebRequest(std::move(requestPath), "GET"), std::move(token)));
    }

private:
    /// Null for a request whose session ended while it waited for its token: it is not to be sent. Shared, so that
    /// awaiting it copies no body.
    using Creation = Task<std::shared_ptr<WebRequest>>;

    Creation CreateTavloWebRequest(std::string requestPath, std::string method, bool authorize, std::string body = {});
    Creation CreateTavloWebFormRequest(std::string requestPath, WebForm form);
    Creation CreateLegacyTavloWebRequest(std::string requestPath, std::string method);
    /// The body is written before the first wait, so the caller's reference is enough.
    template <class Body>
    Creation CreateWithBody(std::string requestPath, std::string method, const Body& body, bool authorize) {
        co_return co_await CreateTavloWebRequest(std::move(requestPath), std::move(method), authorize,
                                                 core::PrintJson(core::Converter<Body>::WriteJson(body)));
    }

    /// The reply's body, or nothing after a dialog or for a session that has ended.
    Task<std::optional<std::string>> SendWebRequest(Creation creation, std::stop_token token);
    template <class T>
    Task<Reply<T>> Decode(Task<std::optional<std::string>> sending) {
        const auto body = co_await sending;
        co_return body ? DecodeReply<T>(*body) : Reply<T>();
    }

    static Task<std::optional<std::string>> GetAuthToken();
    static void RequestLogin();
    static void ShowUnauthorized();

    std::string _baseUrl;
    std::string _legacyUrl;
};

}  // namespace kestu::web
