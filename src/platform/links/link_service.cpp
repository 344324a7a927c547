/*
 * Asks one web service what links lead to, and has it make new ones, all in JSON. InitSession is a
 * loop without end that takes at most one link a frame from the LinkInbox, has LookUp ask about
 * it, and hands the content or an error text to the callback. CreateLink sends content, properties
 * and identity the other way, under the same member names that LookUp reads.
 */
#include "platform/links/link_service.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/http/uri.h"
#include "engine/http/web_request.h"
#include "engine/tasks/wait.h"
#include "platform/json_object.h"
#include "platform/links/link_inbox.h"

namespace kestu::platform {
namespace {

using nlohmann::json;

json AsJson(const LinkContent& content) {
    return {{"contentIndexMode", content.ContentIndexMode},
            {"canonicalIdentifier", content.CanonicalIdentifier},
            {"title", content.Title},
            {"description", content.ContentDescription},
            {"imageUrl", content.ImageUrl},
            {"metadata", content.CustomMetadata}};
}

json AsJson(const LinkProperties& properties) {
    return {{"feature", properties.Feature}, {"controlParameters", properties.ControlParameters}};
}

// Text that is not valid UTF-8 would make a plain dump throw; here the bad bytes become
// replacement characters.
std::string Print(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string LinkContent::ToJson() const {
    return Print(AsJson(*this));
}

std::string LinkProperties::ToJson() const {
    return Print(AsJson(*this));
}

Task<> LinkService::InitSession(LinkCallback callback) {
    for (;;) {
        // Waiting comes first, so that `continue` on an empty inbox still gives the frame back
        // instead of spinning.
        co_await NextFrame();
        const auto link = LinkInbox::Current().Take();
        if (!link) continue;

        std::optional<LinkContent> content;
        LinkProperties properties;
        std::string error;
        try {
            // The next link is taken only after this one is answered, which keeps the reports in
            // order. If the lookup throws, nothing is assigned, and the callback gets no content
            // beside the error.
            std::tie(content, properties) = co_await LookUp(*link);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        Guarded([&] { callback(content, properties, error); });
    }
}

std::string LinkService::IdOf(std::string_view link) {
    const auto uri = Uri::Parse(link);
    const std::string id = uri && uri->IsWeb() ? std::string(Split(uri->Location, '/').back()) : "";
    // An id counts only if percent-encoding leaves it as it is: "b7" passes, "b%207" does not, as
    // its percent sign would be encoded. Refusing a leading dot keeps "." and ".." from changing
    // the path that LookUp builds.
    return id == PercentEncode(id) && !id.starts_with('.') ? id : "";
}

// Anybody can send a link. Only its id is used, and only our own service is asked about it.
Task<std::pair<LinkContent, LinkProperties>> LinkService::LookUp(std::string link) {
    const std::string id = IdOf(link);
    if (id.empty()) throw std::runtime_error("That is not a link.");

    const WebReply reply = co_await SendWebRequest({.Url = _serviceUrl + "/" + id});
    if (_debug) Log("Link Service - {}", reply.Body);
    const json found = ParseObject(reply.Body, "The link");
    co_return {{.CanonicalIdentifier = TextOf(found, "canonicalIdentifier"),
                .Title = TextOf(found, "title"),
                .ContentDescription = TextOf(found, "description"),
                .ImageUrl = TextOf(found, "imageUrl"),
                .CustomMetadata = TextsOf(found, "metadata")},
               {.Feature = TextOf(found, "feature"), .ControlParameters = TextsOf(found, "controlParameters")}};
}

void LinkService::RegisterView(const LinkContent& content) const {
    Log("Link Service - {} viewed by {}", content.CanonicalIdentifier, _identity);
}

Task<std::string> LinkService::CreateLink(LinkContent content, LinkProperties properties) {
    json link = AsJson(content);
    // Puts the properties beside the content's members in one flat object; no name occurs in both.
    link.update(AsJson(properties));
    link["identity"] = _identity;
    const WebReply reply = co_await SendWebRequest(
        {.Method = "POST", .Url = _serviceUrl, .Headers = {{"content-type", "application/json"}}, .Body = Print(link)});
    if (_debug) Log("Link Service - {}", reply.Body);
    std::string url = TextOf(ParseObject(reply.Body, "The new link"), "url");
    if (url.empty()) throw std::runtime_error("The new link has no address.");
    co_return url;
}

}  // namespace kestu::platform
