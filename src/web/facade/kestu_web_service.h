/*
 * Turns calls to the web API into HTTP requests, and their replies into KestuWebServiceResponse
 * records. An operation picks a path and hands it to a verb template, which pairs the task that
 * builds the request with Send. Send awaits that task, sends the request through SendApiRequest
 * and sorts the outcome into three: a decoded result, an error record, or nothing sent. Callers
 * therefore look into the answer to learn of a failed send, where the REST client would have them
 * catch an exception.
 */
#pragma once

#include "account/api/user_profile.h"
#include "core/managers/singleton_behaviour.h"
#include "web/facade/kestu_web_service_response.h"
#include "web/rest/api_request.h"

namespace kestu::web {

/// The web API with one typed operation for each of its own. Unlike the REST client it shows no dialog, and answers a
/// failed request with an error record. What needs a token that is not there opens the login window instead.
class KestuWebService final : public core::SingletonBehaviour<KestuWebService> {
public:
    // Succeeded() does not promise a record: a 200 with a blank body decodes to a null Result, so
    // check the pointer as well before reading through it.
    template <class T>
    using Answer = Task<KestuWebServiceResponse<T>>;
    using Token = std::stop_token;
    using Entries = content::List<content::HistoryEntry>;

    static void Describe(Description<KestuWebService>& type);

    /// The only one that a guest may use.
    Answer<content::Scene> GetTriggerResponseAsync(std::string_view triggerId, Token token = {});

    // Here and below, arguments taken by reference or view need only last until the call returns.
    // The path and the JSON body are strings of their own by then.
    Answer<account::UserProfile> GetUserProfileAsync(Token token = {});
    Answer<account::UserProfile> CreateUserProfileAsync(const account::UserProfile& userProfile, Token token = {});
    Answer<account::UserProfile> UpdateUserProfileAsync(const account::UserProfile& userProfile, Token token = {});
    Answer<Entries> GetResponseHistory(Token token = {});
    // The id is a string and not a view because it is kept until the listing has arrived. A false
    // Result alone does not mean "not in the history": a failed or unsent answer holds false too,
    // so ask Succeeded() first.
    Answer<bool> GetResponseHistoryStatus(std::string responseId, Token token = {});
    Answer<content::HistoryEntry> RegisterResponseHistory(std::string_view responseId, Token token = {});
    Answer<Entries> GetResponseLikes(Token token = {});
    Answer<bool> GetResponseLikedStatus(std::string responseId, Token token = {});
    Answer<content::HistoryEntry> LikeResponse(std::string_view responseId, Token token = {});
    Answer<bool> UnlikeResponse(std::string_view responseId, Token token = {});

    Answer<content::Scene> GetSceneAsync(std::string_view id, Token token = {});
    Answer<PaginatedResponse<content::Scene>> GetScenesAsync(Token token = {});
    Answer<content::SceneAndTrigger> GetSceneAndTriggerAsync(std::string_view sceneId, Token token = {});
    Answer<content::List<content::Content>> GetSceneContentAsync(std::string_view sceneId, Token token = {});
    Answer<content::Scene> CreateSceneAsync(const content::Scene& scene, Token token = {});
    Answer<content::Scene> UpdateSceneAsync(const content::Scene& scene, Token token = {});
    Answer<bool> DeleteSceneAsync(std::string_view id, Token token = {});

    Answer<content::Campaign> GetCampaignAsync(std::string_view id, Token token = {});
    Answer<PaginatedResponse<content::Campaign>> GetCampaignsAsync(Token token = {});
    Answer<content::Campaign> CreateCampaignAsync(const content::Campaign& campaign, Token token = {});
    Answer<content::Campaign> UpdateCampaignAsync(const content::Campaign& campaign, Token token = {});
    Answer<bool> DeleteCampaignAsync(std::string_view id, Token token = {});

    Answer<content::Trigger> GetTriggerAsync(std::string_view id, Token token = {});
    Answer<PaginatedResponse<content::Trigger>> GetTriggersAsync(Token token = {});
    // The file's bytes come by value and are moved on into the form, so a caller that passes them
    // with std::move saves a copy of the whole upload.
    Answer<content::Trigger> UploadTriggerAsync(const std::string& fileName, std::string fileData,
                                                const std::string& mimeType, Token token = {});
    Answer<bool> DeleteTriggerAsync(std::string_view id, Token token = {});

    Answer<content::Content> GetContentAsync(std::string_view id, Token token = {});
    Answer<PaginatedResponse<content::Content>> GetContentAsync(Token token = {});
    // An empty base64Thumbnail means that there is none, and its field is then left out of the
    // form.
    Answer<content::Content> UploadContentAsync(const std::string& fileName, content::ContentType type,
                                                std::string fileData, const std::string& mimeType,
                                                std::string base64Thumbnail, Token token = {});
    Answer<bool> DeleteContentAsync(std::string_view id, Token token = {});

    // The verbs that those are made of. A path goes behind the API's address as it is.

    template <class T>
    Answer<T> GetAsync(std::string requestPath, bool requiresAuthorization, Token token = {}) {
        return Send<T>(KestuAPIWebRequestAsync(std::move(requestPath), "GET", requiresAuthorization), std::move(token));
    }
    template <class T>
    Answer<T> PostAsync(std::string requestPath, bool requiresAuthorization, Token token = {}) {
        // A call such as PostAsync<HistoryEntry>(path, true, token) lands here and not in the
        // overload with a body, because a stop token cannot become the bool that the other takes
        // in third place.
        return Send<T>(KestuAPIWebRequestAsync(std::move(requestPath), "POST", requiresAuthorization),
                       std::move(token));
    }
    template <class T, class Body>
    Answer<T> PostAsync(std::string requestPath, const Body& body, bool requiresAuthorization, Token token = {}) {
        // Print runs before the task is returned, so the task never refers to the caller's body.
        return Send<T>(KestuAPIWebRequestAsync(std::move(requestPath), "POST", requiresAuthorization, Print(body)),
                       std::move(token));
    }
    template <class T>
    Answer<T> PostFormAsync(std::string requestPath, WebForm formData, Token token = {}) {
        return Send<T>(KestuAPIWebFormRequestAsync(std::move(requestPath), std::move(formData)), std::move(token));
    }
    // There is no flag for authorization, since PUT requests always ask for a token.
    template <class T, class Body>
    Answer<T> PutAsync(std::string requestPath, const Body& body, Token token = {}) {
        return Send<T>(KestuAPIWebRequestAsync(std::move(requestPath), "PUT", true, Print(body)), std::move(token));
    }
    Answer<bool> DeleteAsync(std::string requestPath, Token token = {});

private:
    /// Null for want of a token. Shared, so that awaiting it copies no body.
    using Creation = Task<std::shared_ptr<WebRequest>>;

    void OnCreate() override;

    Creation KestuAPIWebRequestAsync(std::string requestPath, std::string httpMethod, bool requiresAuthorization,
                                     std::string body = {});
    Creation KestuAPIWebFormRequestAsync(std::string requestPath, WebForm form);
    // Awaits a listing and answers whether responseId is in it, passing on the listing's error and
    // WasSent.
    Answer<bool> Holds(Answer<Entries> listing, std::string responseId);

    // The decoder is a plain function pointer, so a lambda fits only if it captures nothing. The
    // verb templates leave it at DecodeReply<T>; GetCampaignsAsync brings one that accepts two
    // shapes of body.
    template <class T>
    Answer<T> Send(Creation creation, Token token, Reply<T> (*decode)(std::string_view) = DecodeReply<T>) {
        std::shared_ptr<WebRequest> request;
        // This catch is narrower than the one below: only a WebRequestError becomes an error
        // record here, and another exception from building the request goes on to whoever awaits
        // the answer.
        try {
            request = co_await creation;
        } catch (const WebRequestError& exception) {
            // Sign-in cannot be reached: a failure of the network like any other.
            co_return {.Error = std::make_shared<KestuWebServiceError>(GetWebServiceErrorFromException(exception))};
        }
        if (!request) co_return {.WasSent = false};
        // Covers decoding as well as sending, so a 200 whose body cannot be read as T also ends as
        // an error record, given an exception that derives from std::exception.
        try {
            // No reply means that the session ended while a refused token was being renewed. That
            // counts as not sent, although the first attempt did go out.
            const std::optional<WebReply> reply = co_await SendApiRequest(request, std::move(token));
            if (!reply) co_return {.WasSent = false};
            Log("Response Code: {}, Response Body: {}", reply->Status, reply->Body);
            // Exactly 200 counts as success. With a 201 the body would be read as an error record.
            if (reply->Status != 200) co_return {.Error = DecodeReply<KestuWebServiceError>(reply->Body)};
            co_return {.Result = decode(reply->Body)};
        } catch (const std::exception& exception) {
            co_return {.Error = std::make_shared<KestuWebServiceError>(GetWebServiceErrorFromException(exception))};
        }
    }

    template <class Body>
    static std::string Print(const Body& body) {
        return core::PrintJson(core::Converter<Body>::WriteJson(body));
    }
    // Takes the common base, since Send calls it both for a WebRequestError and for whatever else
    // it catches.
    static KestuWebServiceError GetWebServiceErrorFromException(const std::exception& exception);

    std::string _apiUrl;
};

}  // namespace kestu::web
