/*
 * Feeds arbitrary bytes to the application's readers for scenes, legacy scenes, bundles, metadata
 * and links, and shows what can be shown. Feed picks the reader by the target's name; scenes and
 * bundles end in Play, which runs, taps, draws and destroys the object. Refusing bad input with
 * the expected exception counts as success, and other exceptions escape to the caller. One
 * application and one server serve all inputs, so each input has to clear away what it made.
 */
#include "robustness/fuzz_targets.h"

#include "ar/runtime/scene_behaviour.h"
#include "ar/session/target_metadata.h"
#include "content/document/scene_data_json.h"
#include "content/legacy/kestu_legacy_converter.h"
#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/base/files.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/http/uri.h"
#include "platform/links/link_service.h"
#include "support/test_model.h"

namespace kestu::test {
namespace {

using core::Json;
using Documents = core::Converter<content::SceneData>;

void Require(bool promise, const char* what) {
    // A logic_error passes the handler in Feed, so a broken promise is not mistaken for refused
    // input.
    if (!promise) throw std::logic_error(what);
}

/// Nothing is fetched from the addresses that a fuzzer makes up.
void Redirect(Json& value, const std::string& url) {
    if (!value.is_structured()) return;
    for (auto& [key, inner] : value.items()) {
        if ((key == "url" || key.ends_with("Url")) && inner.is_string() && inner != "") inner = url;
        Redirect(inner, url);
    }
}

void ReadLink(std::string_view link) {
    if (const auto uri = Uri::Parse(link); uri && uri->IsWeb()) {
        // The text may fail to parse again, but if it parses, the scheme must be the one that was
        // checked.
        const auto again = Uri::Parse(uri->Text());
        Require(!again || again->Scheme == uri->Scheme, "An address changes its scheme on the way to the request.");
    }
    const std::string id = platform::LinkService::IdOf(link);
    // The id must work as a single path segment. The search for characters would let "." and ".."
    // through, hence the two comparisons.
    Require(id.find_first_of("/?#%\\ ") == id.npos && id != "." && id != "..", "A link's id leads out of its path.");
    Require(PercentDecode(PercentEncode(link)) == link, "Encoding loses something.");
}

}  // namespace

FuzzTargets::FuzzTargets() {
    _server.Answer("/picture", EncodePng(Quadrants(4)));
    _app.Patience = std::chrono::milliseconds(1);
}

// The handler belongs to the whole function, so it covers the reading and the showing alike. A
// name that matches no branch is treated as a link.
void FuzzTargets::Feed(std::string_view target, std::string_view input) try {
    if (target == "scene") {
        ShowScene(std::make_shared<content::SceneData>(Documents::ReadJson(core::ParseJson(input))));
    } else if (target == "legacy") {
        const auto legacy = core::Converter<content::LegacyScene>::ReadJson(core::ParseJson(input));
        ShowScene(content::KestuLegacyConverter::Convert(legacy)->Data);
    } else if (target == "bundle") {
        ShowBundle(input);
    } else if (target == "metadata") {
        ar::TargetMetadata::Parse(input);
    } else {
        ReadLink(input);
    }
} catch (const core::JsonError&) {
}

std::vector<std::string> FuzzTargets::Seeds(std::string_view target) {
    std::vector<std::string> seeds;
    for (const auto& file : std::filesystem::directory_iterator(TestDataFolders().front() / "fuzz" / target)) {
        const std::string bytes = ReadWholeFile(file).value();
        // An object is kept as text, and a model as a patch of the test model.
        const auto pack = [](const std::string& object, const char* patch) {
            return Zip({{"manifest.yaml", "{objects: {It: /it}, fonts: {It: /a.png}}"},
                        {"it.yaml", object},
                        {"a.glb", TestModel(patch)},
                        {"a.png", EncodePng(Quadrants(4))}});
        };
        // Outside the bundle target the extension is left empty, so a .json seed for a scene is
        // passed on as it is and not packed as a model patch.
        const auto extension = target == "bundle" ? file.path().extension() : "";
        seeds.push_back(extension == ".yaml" ? pack(bytes, "[]")
                        : extension == ".json"
                            ? pack("{ModelRenderer: {model: /a.glb}, Animator: {clip: Slide}}", bytes.c_str())
                            : bytes);
    }
    return seeds;
}

void FuzzTargets::ShowScene(const std::shared_ptr<content::SceneData>& document) {
    // Goes through JSON so that addresses can be replaced by key wherever they are nested, and
    // then reads the document back.
    Json json = Documents::WriteJson(*document);
    Redirect(json, _server.Url("/picture"));
    const auto scene = core::KestuConfiguration::Instance().AR()->GetSceneTemplate().Instantiate(&_app.Find("Stage"));
    scene->Initialize("it", std::make_shared<content::SceneData>(Documents::ReadJson(json)), nullptr);
    // Waits up to 20 frames for areas to appear. A scene may have none, so it is played either
    // way.
    for (int frames = 0; frames < 20 && scene->Areas().empty(); ++frames) _app.Step();
    Play(scene->Owner());
}

void FuzzTargets::ShowBundle(std::string_view zip) try {
    AssetBundle bundle(zip);
    // Play destroys the object before it returns, while the bundle it came from still exists.
    if (SceneObject* object = bundle.Instantiate("It", &_app.Find("Stage"))) Play(*object);
    bundle.LoadFont("It");
} catch (const std::runtime_error&) {
}

void FuzzTargets::Play(SceneObject& object) {
    // The object may go away by itself during the steps or the tap, so it is held by a Ref that is
    // tested before Destroy.
    const Ref<SceneObject> root = &object;
    Clock::Current().SetTimeScale(20);
    _app.Step();
    _app.Tap(Vector2(50));
    _app.Screenshot();
    if (root) root->Destroy();
    // Lets the destruction take effect before the next input arrives.
    _app.Step();
    // The list would otherwise keep growing from input to input.
    _app.OpenedUrls.clear();
}

}  // namespace kestu::test
