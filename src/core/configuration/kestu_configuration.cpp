/*
 * Fills the service settings from data, and lets a YAML file override them later. Each setting is
 * described twice, once for the live set and once for the test set, and the getters choose between
 * the two by the test mode flag. Override runs through the same description as the asset itself,
 * so both accept the same keys.
 */
#include "core/configuration/kestu_configuration.h"

#include <cctype>

#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_composer_configuration.h"
#include "core/managers/singleton_asset.h"
#include "engine/base/files.h"

namespace kestu::core {

/// "authDomain" and "testAuthDomain".
template <std::string KestuConfiguration::Settings::* Setting>
void KestuConfiguration::DescribeTwins(Description<KestuConfiguration>& type, std::string name) {
    // A setter is needed because the text lies in a nested struct, which one member pointer of the
    // configuration cannot reach.
    type.Field(name, [](KestuConfiguration& configuration, std::string value) {
        configuration._live.*Setting = std::move(value);
    });
    // Must follow the first registration, which needs the name unchanged. "kestuAPIUrl" becomes
    // "KestuAPIUrl" and is registered as "testKestuAPIUrl". The name must not be empty.
    name.front() = static_cast<char>(std::toupper(name.front()));
    type.Field("test" + name, [](KestuConfiguration& configuration, std::string value) {
        configuration._test.*Setting = std::move(value);
    });
}

void KestuConfiguration::Describe(Description<KestuConfiguration>& type) {
    type.Name("KestuConfiguration");
    DescribeTwins<&Settings::KestuAPIUrl>(type, "kestuAPIUrl");
    DescribeTwins<&Settings::KestuLegacyCMSUrl>(type, "kestuLegacyCMSUrl");
    DescribeTwins<&Settings::AuthClientId>(type, "authClientId");
    DescribeTwins<&Settings::AuthDomain>(type, "authDomain");
    DescribeTwins<&Settings::AuthAudience>(type, "authAudience");
    DescribeTwins<&Settings::AuthRedirectUrl>(type, "authRedirectUrl");
    DescribeTwins<&Settings::AuthPostLogoutRedirectUrl>(type, "authPostLogoutRedirectUrl");
    DescribeTwins<&Settings::CloudRecoAccessKey>(type, "cloudRecoAccessKey");
    DescribeTwins<&Settings::CloudRecoSecretKey>(type, "cloudRecoSecretKey");
    DescribeTwins<&Settings::CloudRecoUrl>(type, "cloudRecoUrl");
    DescribeTwins<&Settings::AnalyticsUrl>(type, "analyticsUrl");
    DescribeTwins<&Settings::LinksUrl>(type, "linksUrl");
    DescribeTwins<&Settings::WebsiteUrl>(type, "websiteUrl");
    DescribeTwins<&Settings::PushUrl>(type, "pushUrl");
    DescribeTwins<&Settings::TrustedAuthority>(type, "trustedAuthority");
    DescribeTwins<&Settings::DemoPrint>(type, "demoPrint");
    type.Field("useTestMode", &KestuConfiguration::_useTestMode);
    type.Field("kestuARConfiguration", &KestuConfiguration::_kestuARConfiguration);
    type.Field("kestuComposerConfiguration", &KestuConfiguration::_kestuComposerConfiguration);
    // The composer's fonts are wherever the services are.
    type.Field("fontAssets",
               [](KestuConfiguration& configuration, const std::vector<KestuComposerConfiguration::FontEntry>& fonts) {
                   // The fonts are handed on rather than kept, so they are dropped if no composer
                   // configuration is set at that moment.
                   if (configuration.Composer()) configuration.Composer()->SetFontAssets(fonts);
               });
}

KestuConfiguration& KestuConfiguration::Instance() {
    // The path comes to "/Resources/KestuConfiguration".
    return NamedAssetOrEmpty<KestuConfiguration>(fmt::format("/{}/{}", ASSET_PATH, ASSET_NAME));
}

// Reading and parsing come before filling, so a file that fails at either leaves the configuration
// as it was.
void KestuConfiguration::Override(const std::filesystem::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) throw DataError(file.string() + ": the configuration file cannot be read");
    // The file's name goes along for the parser's messages.
    const DataNode document = ParseYaml(*text, file.string());
    DataScope scope{.Files = &DataFolder::Current()};
    // Fills this object in place, so references to it stay valid.
    TypeOf<KestuConfiguration>().Fill(this, DataValue(document, scope));
}

}  // namespace kestu::core
