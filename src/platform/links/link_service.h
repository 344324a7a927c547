#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/callback.h"
#include "engine/tasks/task.h"

namespace kestu::platform {

/// What a link leads to.
struct LinkContent {
    std::string ToJson() const;

    int ContentIndexMode = 0;
    std::string CanonicalIdentifier = {}, Title = {}, ContentDescription = {}, ImageUrl = {};
    std::map<std::string, std::string> CustomMetadata = {};
};

struct LinkProperties {
    std::string ToJson() const;

    std::string Feature = {};
    std::map<std::string, std::string> ControlParameters = {};
};

/// The client of the service that makes links, and knows what they lead to.
class LinkService final : public Object {
public:
    /// The last is an error text, unless it is empty.
    using LinkCallback = Callback<std::optional<LinkContent>, LinkProperties, std::string>;

    explicit LinkService(std::string serviceUrl) : _serviceUrl(std::move(serviceUrl)) {}

    /// The last segment of its path, if that is plain; else empty.
    static std::string IdOf(std::string_view link);

    /// Logs what the service answers.
    void SetDebug() { _debug = true; }
    /// From now on, looks up each link of the `LinkInbox`, in order, and reports it.
    Task<> InitSession(LinkCallback callback);

    /// Who makes links, and views them.
    const std::string& Identity() const { return _identity; }
    void SetIdentity(std::string identity) { _identity = std::move(identity); }
    void ResetIdentity() { _identity.clear(); }
    /// The service keeps no statistics, so only the log hears of it.
    void RegisterView(const LinkContent& content) const;

    /// Yields the link's address, or throws.
    Task<std::string> CreateLink(LinkContent content, LinkProperties properties);

private:
    Task<std::pair<LinkContent, LinkProperties>> LookUp(std::string link);

    std::string _serviceUrl;
    std::string _identity;
    bool _debug = false;
};

}  // namespace kestu::platform
