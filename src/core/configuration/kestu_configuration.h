#pragma once

#include <filesystem>

#include "engine/base/ref.h"
#include "engine/data/asset.h"
#include "engine/scene/component.h"

namespace kestu::core {

class KestuARConfiguration;
class KestuComposerConfiguration;

/// Where the services are, and how to sign in to them. Every setting has a twin that test mode uses instead.
class KestuConfiguration final : public Asset {
public:
    static constexpr std::string_view ASSET_PATH = "Resources";
    static constexpr std::string_view ASSET_NAME = "KestuConfiguration";

    static void Describe(Description<KestuConfiguration>& type);

    /// With every setting empty if the data folder has none.
    static KestuConfiguration& Instance();
    /// Takes over the fields that a YAML file gives, as a flat map. Throws DataError, which names the file.
    void Override(const std::filesystem::path& file);

    bool IsTestMode() const { return _useTestMode; }
    const std::string& APIUrl() const { return Chosen().KestuAPIUrl; }
    const std::string& LegacyCMSUrl() const { return Chosen().KestuLegacyCMSUrl; }
    const std::string& AuthClientId() const { return Chosen().AuthClientId; }
    const std::string& AuthDomain() const { return Chosen().AuthDomain; }
    const std::string& AuthAudience() const { return Chosen().AuthAudience; }
    const std::string& AuthRedirectUrl() const { return Chosen().AuthRedirectUrl; }
    const std::string& AuthLogutRedirectUrl() const { return Chosen().AuthPostLogoutRedirectUrl; }
    const std::string& CloudRecoAccessKey() const { return Chosen().CloudRecoAccessKey; }
    const std::string& CloudRecoSecretKey() const { return Chosen().CloudRecoSecretKey; }
    const std::string& CloudRecoUrl() const { return Chosen().CloudRecoUrl; }
    const std::string& AnalyticsUrl() const { return Chosen().AnalyticsUrl; }
    const std::string& LinksUrl() const { return Chosen().LinksUrl; }
    /// Where a shared link leads those who do not have the application.
    const std::string& WebsiteUrl() const { return Chosen().WebsiteUrl; }
    const std::string& PushUrl() const { return Chosen().PushUrl; }
    /// The file of a certificate authority to trust beside the system's.
    const std::string& TrustedAuthority() const { return Chosen().TrustedAuthority; }
    /// The picture that lies on the simulated desk when no camera is named.
    const std::string& DemoPrint() const { return Chosen().DemoPrint; }

    const Ref<KestuARConfiguration>& AR() const { return _kestuARConfiguration; }
    const Ref<KestuComposerConfiguration>& Composer() const { return _kestuComposerConfiguration; }

private:
    struct Settings {
        std::string KestuAPIUrl, KestuLegacyCMSUrl;
        std::string AuthClientId, AuthDomain, AuthAudience, AuthRedirectUrl, AuthPostLogoutRedirectUrl;
        std::string CloudRecoAccessKey, CloudRecoSecretKey, CloudRecoUrl;
        std::string AnalyticsUrl, LinksUrl, WebsiteUrl, PushUrl, TrustedAuthority, DemoPrint;
    };

    template <std::string Settings::* Setting>
    static void DescribeTwins(Description<KestuConfiguration>& type, std::string name);

    const Settings& Chosen() const { return _useTestMode ? _test : _live; }

    Settings _live, _test;
    bool _useTestMode = false;
    Ref<KestuARConfiguration> _kestuARConfiguration;
    Ref<KestuComposerConfiguration> _kestuComposerConfiguration;
};

}  // namespace kestu::core
