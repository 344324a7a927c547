/*
 * Assembles the store, the servers and the services into one object that serves for as long as it
 * lives. Construction order carries the logic: the folder is locked, the store opened, and the
 * servers made so that their addresses are known, which the file store, the identity provider and
 * the stored records depend on. Only after routes, demo and clean-up are in place do the servers
 * start, and the client's configuration is written last. Destruction stops the recogniser, then
 * the servers, then frees the rest.
 */
#include "backend/backend.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "backend/api/routes.h"
#include "backend/http/pages.h"
#include "backend/http/server.h"
#include "backend/identity/identity_provider.h"
#include "backend/security/crypto.h"
#include "backend/services/analytics.h"
#include "backend/services/demo.h"
#include "backend/services/legacy_content.h"
#include "backend/services/messaging.h"
#include "backend/services/recognition_route.h"
#include "backend/storage/disk.h"

namespace kestu::backend {
namespace {

// Makes the secret on the first run only; later runs read the same one back, so it outlasts a
// restart.
std::string ProvideSecret(Store& store, const std::string& name) {
    if (store.Setting(name).empty()) store.SetSetting(name, RandomId());
    return store.Setting(name);
}

}  // namespace

// Members are built in the order declared below, whatever the initialiser list says, and destroyed
// in reverse, so moving a member can make another use it before it exists.
class Backend::Services {
public:
    explicit Services(const Options& options)
        : _folder(options.DataDir),
          _postLogoutRedirectUrl(fmt::format("http://127.0.0.1:{}/logout", options.LogoutPort)),
          _identity(_store, _tokens,
                    {_secure.Origin(), _pages.Origin(), options.TokenLifetime, options.RefreshTokenLifetime,
                     _postLogoutRedirectUrl}) {
        // Stored addresses are brought up to date before the demo, the clean-up or a request reads
        // them.
        KeepAddresses();
        AddRoutes();
        _fonts = AddFontRoute(_secureRoutes, options.Content, _secure.Origin());
        if (options.HasDemo) {
            const std::string print = PublishDemo(options.Content, _store, _files, _recogniser, _secure.Origin());
            _demoPrint = _folder / "files" / FileNameOf(print);
        }
        std::unordered_set<std::string> held;
        // Strays are files that no record names. This follows PublishDemo so that the demo's files
        // count as held, and precedes the start because an upload stores its file before its
        // record and would look like a stray in between.
        _store.ReadAll([&held](std::string_view record) { CollectFileNames(record, held); });
        _files.RemoveStrays(held);
        _secure.Start(_secureRoutes, _files.Folder());
        _pages.Start(_pageRoutes);
        WriteConfiguration();
    }

    // A request that waits for copies to be settled must not hold up the servers' stop.
    ~Services() { _recogniser.Stop(); }

    std::filesystem::path ConfigurationFile() const { return _folder / "client.yaml"; }

private:
    // On a first run the setting is empty, which atoi turns into 0.
    int LastPort(const std::string& name) const { return std::atoi(_store.Setting(name).c_str()); }

    /// Records and scene documents hold addresses of ours, which must follow if the old port was taken.
    void KeepAddresses() {
        // The rewrite and the new origin are saved together. If only the origin were stored, the
        // next start would see no difference and leave the old addresses in place.
        _store.Atomically([this] {
            // If the port went from 4001 to 4002, only the old origin followed by one of these two
            // paths is replaced.
            if (const std::string last = _store.Setting("origin"); !last.empty() && last != _secure.Origin())
                for (const char* path : {"/files/", kFontsPath})
                    _store.ReplaceEverywhere(last + path, _secure.Origin() + path);
            _store.SetSetting("origin", _secure.Origin());
            _store.SetSetting("securePort", std::to_string(_secure.Port()));
            _store.SetSetting("pagesPort", std::to_string(_pages.Port()));
        });
    }

    void AddRoutes() {
        AddSceneRoutes(_api, _recogniser);
        AddUploadRoutes(_api, _recogniser);
        AddProfileRoutes(_api);
        AddResponseRoute(_secureRoutes, _store);
        AddRecognitionRoute(_secureRoutes, _recogniser, _store, _files, _recognitionKeys);
        AddLegacyRoute(_secureRoutes, _folder / "legacy");
        AddAnalyticsRoute(_secureRoutes, _store);
        AddLinkRoutes(_secureRoutes, _pageRoutes, _store, _pages.Origin() + "/links/");
        AddPushRoute(_secureRoutes, _store);
        _secureRoutes.Add("GET /files/{}", [this](const Request& request) { return _files.Serve(request); });
        _identity.AddEndpoints(_secureRoutes);
        _identity.AddPages(_secureRoutes);
        _identity.AddPages(_pageRoutes);
        AddWebsitePages(_pageRoutes);
    }

    void WriteConfiguration() const {
        const std::string origin = _secure.Origin();
        const std::pair<std::string, Json> settings[]{{"kestuAPIUrl", origin + "/api/"},
                                                      {"kestuLegacyCMSUrl", origin + "/legacy/"},
                                                      {"authClientId", kClientId},
                                                      {"authDomain", "127.0.0.1:" + std::to_string(_secure.Port())},
                                                      {"authAudience", kApiAudience},
                                                      {"authRedirectUrl", kRedirectUrl},
                                                      {"authPostLogoutRedirectUrl", _postLogoutRedirectUrl},
                                                      {"cloudRecoAccessKey", _recognitionKeys.Access},
                                                      {"cloudRecoSecretKey", _recognitionKeys.Secret},
                                                      {"cloudRecoUrl", origin + "/recognition/query"},
                                                      {"analyticsUrl", origin + "/api/v1/sites?"},
                                                      {"linksUrl", origin + "/links"},
                                                      {"pushUrl", origin + "/push"},
                                                      {"websiteUrl", _pages.Origin() + "/"},
                                                      {"trustedAuthority", _tls.Authority},
                                                      {"demoPrint", _demoPrint},
                                                      {"fontAssets", _fonts}};
        // JSON is YAML too.
        std::string yaml;
        for (const auto& [key, value] : settings) yaml += key + ": " + Dump(value) + "\n";
        WriteFile(ConfigurationFile(), yaml);
    }

    std::filesystem::path _folder;
    // Taken before the store opens, so that a second instance fails before it touches the records.
    FolderLock _lock{_folder};
    Store _store{_folder};
    TlsFiles _tls = ProvideCertificates(_folder / "keys");
    Tokens _tokens{_folder / "keys" / "tokens.pem"};
    RecognitionKeys _recognitionKeys{ProvideSecret(_store, "accessKey"), ProvideSecret(_store, "secretKey")};
    // These two are filled in by the constructor's body and read by WriteConfiguration.
    Json _fonts;
    std::string _demoPrint;

    Router _secureRoutes;
    Router _pageRoutes;
    Server _secure{LastPort("securePort"), _tls.Identity};
    Server _pages{LastPort("pagesPort"), std::nullopt};

    FileStore _files{_folder / "files", _secure.Origin() + "/files/"};
    Recogniser _recogniser{_store, _files, _folder / "features"};
    WebApi _api{_secureRoutes, _store, _files, _tokens};
    std::string _postLogoutRedirectUrl;
    IdentityProvider _identity;

    // The servers are made early, for their addresses, but must stop before anything their handlers use goes.
    using Stopper = std::unique_ptr<Server, decltype([](Server* server) { server->Stop(); })>;
    // The deleter stops the server and does not free it. It also acts when the constructor's body
    // throws, where ~Services does not run but the finished members are still destroyed.
    Stopper _stopSecure{&_secure};
    Stopper _stopPages{&_pages};
};

Backend::Backend(Options options) {
    // The configuration carries a path made from this folder, which has to hold for a client
    // started in another working directory.
    options.DataDir = absolute(options.DataDir);
    _services = std::make_unique<Services>(options);
}

// Defaulted here because destroying the unique_ptr needs the complete Services type.
Backend::~Backend() = default;

std::filesystem::path Backend::ClientConfiguration() const {
    return _services->ConfigurationFile();
}

}  // namespace kestu::backend
