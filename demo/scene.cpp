/*
 * Builds the demo's scene as a JSON document of one area with two frames, and fills a map with the
 * plates and the balloon bundle that it refers to. Each page function sets up a Page, which
 * gathers widgets back to front and stores its plates in the shared Scene. A widget takes the
 * delay of the last After, so that call must come before it.
 */
#include "demo/scene.h"

#include <fmt/core.h>

#include "demo/balloon_model.h"
#include "demo/film.h"
#include "demo/fonts.h"
#include "demo/painter.h"
#include "demo/palette.h"
#include "demo/pictures.h"
#include "engine/bundles/archive.h"
#include "engine/image/codec.h"

// The print is 300 wide and 400 high, with its middle at the origin and y up. Towards the viewer, z is negative.

namespace kestu::demo {
namespace {

using Json = nlohmann::json;

// These go into the document as plain numbers, so whoever reads it depends on the values.
enum ButtonAction { OpenFrame = 1, OpenVideo = 2, ToggleMedia = 3 };

Json Triple(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

std::string AddressOf(const std::string& file) {
    return "files:" + file;
}

Json Effect(const char* type, Vector3 target, float duration, float delay, const char* ease) {
    return {{"type", type},
            {"target", {target.x, target.y, target.z, 0}},
            {"duration", duration},
            {"delay", delay},
            {"ease", ease}};
}

/// Lays out the widgets of one page, back to front.
class Page {
public:
    explicit Page(Scene& scene) : _scene(scene) {}

    /// The widgets that follow come in that much later. Until then, the last page has time to leave.
    void After(float seconds) { _delay = seconds; }

    // The widget rises 24 units into place as it fades in, both after the current delay; on
    // leaving it fades at once. The reference points into the widget array, whose elements the
    // next Add may move, so finish with it first.
    Json& Add(const std::string& name, const char* type, Vector3 position, Vector2 size) {
        const Json in{Effect("FadeFrom", {}, 0.3f, _delay, "OutQuad"),
                      Effect("MoveFrom", position + Vector3(0, -24, 0), 0.5f, _delay, "OutCubic")};
        // Braces around a single value may yield that value instead of a list, so a lone effect
        // needs an explicit array.
        const Json out = Json::array({Effect("FadeTo", {}, 0.2f, 0, "OutQuad")});
        return _widgets.emplace_back(Json{{"name", name},
                                          {"widgetType", type},
                                          {"position", Triple(position)},
                                          {"size", Triple({size, 0})},
                                          {"transitions", {{"in", in}, {"out", out}}}});
    }

    Json& AddPlate(const std::string& name, Vector3 position, Vector2 size, float cornerRadius, unsigned colour) {
        // Plates of one size and colour share this name, and so one entry in Files.
        const std::string file = fmt::format("plate-{}x{}-{:06x}.png", size.x, size.y, colour);
        _scene.Files[file] = EncodePng(Plate(size, cornerRadius, colour));
        // The picture includes the shadow's margin, so the widget grows with it: a 268 by 84 card
        // needs 284 by 100.
        Json& widget = Add(name, "Image", position, size + 2 * kPlateMargin);
        widget["image"] = {{"url", AddressOf(file)}};
        return widget;
    }

    Json& AddText(const std::string& text, Vector3 position, Vector2 size, float fontSize, unsigned rgb,
                  const BundledFont& font) {
        const Color colour = Rgb(rgb);
        Json& widget = Add(text, "Text", position, size);
        widget["text"] = {{"content", text},
                          {"fontAsset", {{"name", font.Name}, {"androidUrl", fmt::format("fonts:{}", font.Bundle)}}},
                          {"fontSize", fontSize},
                          {"textColor", {colour.R, colour.G, colour.B, 1}},
                          {"textAlignment", "Center"},
                          {"textOverflow", "Overflow"},
                          {"textWrapping", true}};
        // The text part, not the widget, for callers that change its style or alignment.
        return widget["text"];
    }

    void AddButton(const std::string& label, Vector3 position, float width, unsigned face, unsigned ink,
                   const Json& action) {
        constexpr float kHeight = 38;
        // A radius of half the height makes the ends round. The plate goes first, to lie behind
        // its label, and carries the action.
        AddPlate(label + " button", position, {width, kHeight}, kHeight / 2, face)["button"] = action;
        AddText(label, position, {width, kHeight}, 17, ink, kSpartan)["textAlignment"] = "Capline";
    }

    Json Finish() const { return {{"widgets", _widgets}}; }

private:
    Scene& _scene;
    Json _widgets = Json::array();
    float _delay = 0;
};

Json WelcomePage(Scene& scene) {
    constexpr float kLift = -8;
    Page page(scene);
    page.After(0.15f);
    scene.Files["balloon.zip"] = BalloonBundle();
    Json& balloon = page.Add("Balloon", "AssetBundle", {0, 66, -92}, {140, 200});
    balloon["assetBundle"] = {{"objectName", "Balloon"}, {"androidUrl", AddressOf("balloon.zip")}};
    // Replaces the transitions from Add along with their delay, which is therefore repeated here.
    // The balloon grows from nothing while it moves out from the middle of the print.
    balloon["transitions"] = {
        {"in",
         {Effect("ScaleFrom", {}, 0.9f, 0.15f, "OutBack"), Effect("MoveFrom", {0, 0, 0}, 0.9f, 0.15f, "OutCubic")}},
        {"out", Json::array({Effect("ScaleTo", {}, 0.25f, 0, "InBack")})}};

    page.After(0.3f);
    page.AddPlate("Welcome card", {0, -153, kLift}, {268, 84}, 18, kCream);
    page.AddText("Welcome aboard!", {0, -132, kLift}, {240, 36}, 28, kRose, kLobster);
    page.AddText("Drag the balloon to turn it.", {0, -160, kLift}, {240, 22}, 16, kNight, kSerif)["fontStyle"] =
        "Italic";
    page.After(0.45f);
    page.AddButton("Watch the flight", {0, -194, 2 * kLift}, 168, kIndigo, kCream,
                   {{"action", OpenFrame}, {"target", "1"}});
    return page.Finish();
}

Json FilmPage(Scene& scene) {
    constexpr float kLift = -16;
    Page page(scene);
    // The leaving page's fades take 0.2 seconds, so this card starts as they end.
    page.After(0.2f);
    page.AddPlate("Film card", {0, 60, kLift}, {308, 268}, 18, kCream);
    page.AddText("Sunrise over the lake", {0, 165, kLift}, {292, 44}, 30, kRose, kLobster);
    Json& film = page.Add("Film", "Video", {0, 58, kLift}, {288, 162});
    // Only addresses go in: the film and its still are not added to Files here.
    film["video"] = {{"url", AddressOf(kFilmFile)},
                     {"startImageUrl", AddressOf(kFilmStillFile)},
                     {"duration", kFilmSeconds},
                     {"autoPlay", true},
                     {"loop", true}};
    film["button"] = {{"action", ToggleMedia}};
    page.AddText("Tap the film to pause it.", {0, -39, kLift}, {292, 22}, 16, kNight, kSerif)["fontStyle"] = "Italic";
    page.After(0.35f);
    // Measured from their middles, the two buttons span -116 to -24 and -14 to 116: a centred row
    // with a gap of 10.
    page.AddButton("Back", {-70, -78, 1.5f * kLift}, 92, kGold, kNight, {{"action", OpenFrame}, {"target", "0"}});
    page.AddButton("Full screen", {51, -78, 1.5f * kLift}, 130, kIndigo, kCream,
                   {{"action", OpenVideo}, {"url", AddressOf(kFilmFile)}});
    return page.Finish();
}

}  // namespace

Scene ComposeScene() {
    const Json size = Triple({300, 400, 0});
    Scene scene;
    // Building the pages also fills the scene's Files. Their order matters: the buttons name the
    // welcome page as frame 0 and the film page as frame 1.
    const Json area{{"size", size}, {"frames", {WelcomePage(scene), FilmPage(scene)}}};
    scene.Document = {{"size", size}, {"areas", Json::array({area})}};
    return scene;
}

}  // namespace kestu::demo
