/*
 * Feeds small glTF models and zipped bundles, built in memory, through decoding, instantiation and
 * drawing, and checks pixels, hit objects, log lines or the error thrown. Most variants are a JSON
 * Patch on one shared test model, so a test shows only what differs from it. Fixture tests zip an
 * object with that model, instantiate it in a driven app and sample the screen; the others decode
 * directly and need no app. Patches refer to entries by index and so depend on the shared model's
 * layout.
 */
#include "engine/bundles/asset_bundle.h"
#include "engine/models/animator.h"
#include "engine/pointer/hit_test.h"
#include "engine/scene/transform.h"
#include "support/driver.h"
#include "support/test_model.h"

namespace kestu::test {
namespace {

/// One unit is one pixel, and the origin is the middle of the screen.
class Models : public testing::Test {
protected:
    // An orthographicSize of 320 shows 320 units above and below the middle, 640 pixels in all.
    // The camera looks from z = -500 towards greater z, so the smaller z is in front.
    Models() {
        App.Build(
            "{transform: {position: [0, 0, -500]}, Camera: {main: true, orthographicSize: 320, background: "
            "'#000000'}}");
    }

    // The bundle is a local and gone on return, while callers go on using the instance, so the
    // instance must outlive it. Errors from opening the bundle or instantiating pass through to
    // the caller.
    SceneObject& Show(const std::string& object, const char* patch = "[]", Buffer storage = Buffer::Chunk) {
        AssetBundle bundle(
            Zip({{"manifest.yaml", "objects: {It: /it}"}, {"it.yaml", object}, {"a.glb", TestModel(patch, storage)}}));
        return *bundle.Instantiate("It", nullptr);
    }

    Pixel SeenAt(int x, int y) { return App.Screenshot().At(180 + x, 320 + y); }

    // The model's corners lie 0.5 from its middle on each axis, so it reaches from -50 to 50 here,
    // and samples at 25 either way fall in the middle of its coloured quarters.
    static constexpr const char* kSquare = "{name: It, transform: {scale: 100}, ModelRenderer: {model: /a.glb}}";
    Driver App{{.Scene = ""}};
};

// The yellow strip covers y from 15 to 35 and is wider than the square. So (-25, 25) tells which
// of the two is in front, while (-75, 25) shows that the strip is there even when the square hides
// its middle.
TEST_F(Models, ShowTheirFrontTheRightWayRoundAndHideWhatIsBehindThem) {
    SceneObject& square = Show(kSquare);
    SceneObject& canvas =
        App.Build("{rect: {size: [300, 20], position: [0, 25]}, Canvas: {mode: World}, Shape: {color: '#FFFF00'}}");
    canvas.GetTransform().SetLocalPosition({0, 25, 5});
    EXPECT_THAT(SeenAt(-25, -25), LooksLike(kRedPixel));
    EXPECT_THAT(SeenAt(25, -25), LooksLike(kGreenPixel));
    EXPECT_THAT(SeenAt(-25, 25), LooksLike(kBluePixel));
    EXPECT_THAT(SeenAt(-75, 25), LooksLike(Pixel{255, 255, 0, 255}));

    canvas.GetTransform().SetLocalPosition({0, 25, -5});
    EXPECT_THAT(SeenAt(-25, 25), LooksLike(Pixel{255, 255, 0, 255}));
    // Half a turn shows the camera the back, which is not drawn. The sample lies below the strip,
    // where only the background is left.
    square.GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_THAT(SeenAt(25, -25), LooksLike(kBlackPixel));
}

TEST_F(Models, AreLitFromAboveAndFollowTheirJoints) {
    SceneObject& square = Show(kSquare, R"([{"op": "remove", "path": "/materials/0/extensions"},
                                            {"op": "add", "path": "/nodes/0/skin", "value": 0}])");
    EXPECT_THAT(SeenAt(25, 25), LooksLike(kBlackPixel));
    // Each call replaces the angles of the one before, so it does not matter that C++ leaves open
    // which of the two calls in the comparison below runs first.
    const auto brightnessAt = [&](float pitch) {
        square.GetTransform().SetLocalEulerAngles({pitch, 0, 0});
        return SeenAt(25, 100).R;
    };
    EXPECT_GT(brightnessAt(30), brightnessAt(-30) + 50);
    EXPECT_GT(brightnessAt(-30), 100);
}

// The red quarter rests between x = -50 and 0 and Slide carries it to the right, so its place
// tells the pose. The blend of 0 keeps Rest from mixing into the samples of Slide.
TEST_F(Models, AnAnimatorChoosesClipsByItsParameters) {
    auto& animator = *Show(R"(
transform: {scale: 100}
ModelRenderer: {model: /a.glb}
Animator:
  clip: Rest
  once: [Slide]
  transitions:
    - {from: Rest, to: Slide, trigger: Go, unless: Held, blend: 0}
    - {from: Slide, to: Rest, float: X, above: 0.5}
)")
                          .GetComponent<Animator>();
    animator.SetBool("Held", true);
    animator.SetTrigger("Go");
    App.Wait(1);
    EXPECT_EQ(animator.CurrentClip(), "Rest");

    // Go is not set again: a trigger that no transition could take stays set and fires once Held
    // is false. Half a second into Slide the red has moved by about 50.
    animator.SetBool("Held", false);
    App.Wait(0.5f);
    EXPECT_THAT(SeenAt(25, -25), LooksLike(kRedPixel));
    // Slide is listed under once, so it holds its last pose, about 100 to the right, rather than
    // starting over.
    App.Wait(2);
    EXPECT_THAT(SeenAt(75, -25), LooksLike(kRedPixel));

    animator.SetFloat("X", 1);
    App.Wait(1);
    EXPECT_THAT(SeenAt(-25, -25), LooksLike(kRedPixel));
}

// Turned by 45 degrees, the box of 100 reaches 70.7 from its middle along the axes. The point 65
// to the left is inside, though an unturned box would end at 50; the point 45 left and 45 down is
// outside, though an unturned box would hold it.
TEST_F(Models, APointerStopsAtTheNearestCollider) {
    SceneObject& box = Show("{transform: {scale: 100, rotation: [0, 0, 45]}, BoxCollider: }");
    SceneObject& ball = Show("{transform: {position: [0, 0, -60]}, SphereCollider: {radius: 20, center: [40, 0, 0]}}");
    EXPECT_EQ(ObjectUnder({180 - 65, 320}), &box);
    EXPECT_EQ(ObjectUnder({180 - 45, 320 - 45}), nullptr);
    // Both lie under this point. The ball starts at z = -80 and the box at -50, so the ball is
    // nearer to the camera.
    EXPECT_EQ(ObjectUnder({180 + 40, 320}), &ball);
    ball.GetTransform().SetLocalScale({});
    EXPECT_EQ(ObjectUnder({180 + 40, 320}), &box);
}

TEST_F(Models, NeedNoBinaryChunk) {
    Show(kSquare, "[]", Buffer::DataUri);
    EXPECT_THAT(SeenAt(-25, -25), LooksLike(kRedPixel));
    EXPECT_THAT(SeenAt(25, 25), LooksLike(kWhitePixel));

    // The empty path of a JSON Patch is the whole document, so nothing of the test model's own
    // JSON is left.
    const auto decoded = [](const char* document) {
        return Model::Decode(TestModel(
            fmt::format(R"([{{"op": "replace", "path": "", "value": {}}}])", document).c_str(), Buffer::DataUri));
    };
    EXPECT_EQ(decoded(R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{}]})")->Nodes.size(), 1u);
    EXPECT_TRUE(decoded(R"({"asset": {"version": "2.0"}})")->Nodes.empty());
}

// Two materials ask for normal maps, yet these are named once. KHR_materials_unlit and
// KHR_texture_transform are in use too, but being supported they must not appear.
TEST_F(Models, NameOnceWhatTheyAskForAndIsNotDrawn) {
    const char* asking = R"([
        {"op": "add", "path": "/materials/0/normalTexture", "value": {"index": 0}},
        {"op": "add", "path": "/materials/0/occlusionTexture", "value": {"index": 0}},
        {"op": "add", "path": "/materials/0/emissiveTexture", "value": {"index": 0}},
        {"op": "add", "path": "/materials/0/pbrMetallicRoughness/metallicRoughnessTexture", "value": {"index": 0}},
        {"op": "add", "path": "/materials/1", "value": {"normalTexture": {"index": 0}}},
        {"op": "add", "path": "/meshes/0/primitives/0/targets", "value": [{"POSITION": 0}]},
        {"op": "add", "path": "/meshes/0/primitives/1", "value": {"attributes": {"POSITION": 0}, "mode": 1}},
        {"op": "add", "path": "/extensionsUsed",
         "value": ["KHR_materials_unlit", "KHR_texture_transform", "KHR_lights_punctual"]}])";
    EXPECT_THAT(Model::Decode(TestModel(asking))->Undrawn,
                testing::ElementsAre("normal maps", "metal-roughness maps", "occlusion maps", "emissive maps",
                                     "morph targets", "points and lines", "KHR_lights_punctual"));
    EXPECT_THAT(Model::Decode(TestModel())->Undrawn, testing::IsEmpty());

    Show(kSquare, asking);
    EXPECT_THAT(SeenAt(-25, -25), LooksLike(kRedPixel));
    EXPECT_TRUE(App.Logged.Contains(
        "bundle/a.glb asks for what is not drawn: normal maps, metal-roughness maps, occlusion maps, emissive maps, "
        "morph targets, points and lines, KHR_lights_punctual."));
}

/// Each as the file places its picture: the colours seen at the lower left, lower right, upper left and upper right.
TEST_F(Models, DrawTheirPictureWhereTheFilePlacesIt) {
    constexpr Pixel kR = kRedPixel, kG = kGreenPixel, kB = kBluePixel, kW = kWhitePixel;
    // Lists the extension as required too, so every case built here also shows that requiring it
    // is accepted. The second argument lands just before the closing bracket and so has to begin
    // with a comma.
    const auto transformed = [](const char* transform, const char* more = "") {
        return fmt::format(R"([{{"op": "add", "path": "/materials/0/pbrMetallicRoughness/baseColorTexture/extensions",
                                 "value": {{"KHR_texture_transform": {}}}}},
                              {{"op": "add", "path": "/extensionsRequired", "value": ["KHR_texture_transform"]}},
                              {{"op": "add", "path": "/extensionsUsed", "value": ["KHR_texture_transform"]}}{}])",
                           transform, more);
    };
    // Its texture coordinates count from the top left; u' = -u makes every wrap mode show differently.
    const auto wrapping = [&](int wrapS, int wrapT) {
        // A sample at u = 0.25 goes to -0.25, which repeating brings to 0.75, mirroring to 0.25
        // and clamping to 0; v behaves alike.
        return transformed(
            R"({"scale": [-1, -1]})",
            fmt::format(R"(, {{"op": "add", "path": "/samplers", "value": [{{"wrapS": {}, "wrapT": {}}}]}},
                          {{"op": "add", "path": "/textures/0/sampler", "value": 0}})",
                        wrapS, wrapT)
                .c_str());
    };
    // Texture coordinates 0 are all zeros, and 1 those of the picture.
    const char* secondSet = R"(, {"op": "add", "path": "/accessors/-", "value": {"componentType": 5126, "count": 4,
                                                                                  "type": "VEC2"}},
                                 {"op": "replace", "path": "/meshes/0/primitives/0/attributes/TEXCOORD_0", "value": 7},
                                 {"op": "add", "path": "/meshes/0/primitives/0/attributes/TEXCOORD_1", "value": 1})";
    // Appended entries are numbered after the test model's seven accessors, two buffer views and
    // one buffer, so a new accessor is 7 and a new view 2. The turned case takes the lower left
    // (0.25, 0.75) by its scale to (0.125, 0.75) and by its rotation to (0.75, -0.125), which
    // repeats to (0.75, 0.875), the green quarter. Where there is a second set, reading the first
    // would give all four samples one colour, as its coordinates are all zero.
    const struct {
        std::string Name, Patch;
        std::array<Pixel, 4> Seen;
    } cases[] = {
        {"plain", "[]", {kR, kG, kB, kW}},
        {"a strip",
         R"([{"op": "add", "path": "/buffers/-", "value": {"uri": "data:application/octet-stream;base64,AAEDAg==", "byteLength": 4}},
                        {"op": "add", "path": "/bufferViews/-", "value": {"buffer": 1, "byteLength": 4}},
                        {"op": "add", "path": "/accessors/-", "value": {"bufferView": 2, "componentType": 5121,
                                                                        "count": 4, "type": "SCALAR"}},
                        {"op": "replace", "path": "/meshes/0/primitives/0/indices", "value": 7},
                        {"op": "add", "path": "/meshes/0/primitives/0/mode", "value": 5}])",
         {kR, kG, kB, kW}},
        {"a fan",
         R"([{"op": "remove", "path": "/meshes/0/primitives/0/indices"},
                      {"op": "add", "path": "/meshes/0/primitives/0/mode", "value": 6}])",
         {kR, kG, kB, kW}},
        {"its right half", transformed(R"({"offset": [0.5, 0], "scale": [0.5, 1]})"), {kG, kG, kW, kW}},
        // Scaled first, then turned by a quarter anticlockwise: the picture turns clockwise.
        {"turned", transformed(R"({"rotation": 1.5707963, "scale": [0.5, 1]})"), {kG, kG, kR, kR}},
        {"the second set",
         fmt::format(R"([{{"op": "add", "path": "/materials/0/pbrMetallicRoughness/baseColorTexture/texCoord",
                                           "value": 1}}{}])",
                     secondSet),
         {kR, kG, kB, kW}},
        {"the set of a transform", transformed(R"({"texCoord": 1})", secondSet), {kR, kG, kB, kW}},
        {"repeated", wrapping(10497, 10497), {kW, kB, kG, kR}},
        {"mirrored across", wrapping(33648, 33071), {kB, kW, kB, kW}},
        {"mirrored up", wrapping(33071, 33648), {kR, kR, kB, kB}},
        {"with a lamp",
         R"([{"op": "add", "path": "/extensions", "value": {"KHR_lights_punctual": {
                                "lights": [{"type": "point"}]}}},
                            {"op": "add", "path": "/nodes/1/extensions", "value": {"KHR_lights_punctual": {"light": 0}}},
                            {"op": "add", "path": "/extensionsRequired", "value": ["KHR_lights_punctual"]},
                            {"op": "add", "path": "/extensionsUsed", "value": ["KHR_lights_punctual"]}])",
         {kR, kG, kB, kW}},
        {"also in Draco",
         R"([{"op": "add", "path": "/meshes/0/primitives/0/extensions", "value": {
                                  "KHR_draco_mesh_compression": {"bufferView": 0, "attributes": {"POSITION": 0}}}},
                              {"op": "add", "path": "/extensionsUsed", "value": ["KHR_draco_mesh_compression"]}])",
         {kR, kG, kB, kW}},
    };
    for (const auto& [name, patch, seen] : cases) {
        SceneObject& square = Show(kSquare, patch.c_str());
        // The outer parentheses keep the commas between the braces from splitting the macro's
        // arguments.
        EXPECT_THAT(
            (std::array{SeenAt(-25, -25), SeenAt(25, -25), SeenAt(-25, 25), SeenAt(25, 25)}),
            testing::ElementsAre(LooksLike(seen[0]), LooksLike(seen[1]), LooksLike(seen[2]), LooksLike(seen[3])))
            << name;
        // The next square takes the same place on the screen, so this one has to be gone first.
        square.Destroy();
        App.Step();
    }
    EXPECT_TRUE(App.Logged.Contains("bundle/a.glb asks for what is not drawn: KHR_lights_punctual."));
    EXPECT_TRUE(App.Logged.Contains("bundle/a.glb asks for what is not drawn: KHR_draco_mesh_compression."));
}

TEST(OthersModels, TakeSparseDataAndPicturesInFormsOfExtensions) {
    // Vertex 2 becomes (1, 0, 0): the index is the byte 2 of the indices, the value the second translation.
    const char* sparse =
        R"("sparse": {"count": 1, "indices": {"bufferView": 0, "byteOffset": 210, "componentType": 5121},
                                        "values": {"bufferView": 0, "byteOffset": 100}})";
    const auto positions = [](const std::string& accessor) {
        const auto model = Model::Decode(
            TestModel(fmt::format(R"([{{"op": "replace", "path": "/accessors/0", "value": {}}}])", accessor).c_str()));
        std::vector<Vector3> positions;
        for (const SolidVertex& vertex : model->Meshes.at(0).at(0).Vertices) positions.push_back(vertex.Position);
        return positions;
    };
    EXPECT_THAT(
        positions(fmt::format(R"({{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", {}}})", sparse)),
        testing::ElementsAre(Vector3(-.5, -.5, 0), Vector3(.5, -.5, 0), Vector3(1, 0, 0), Vector3(-.5, .5, 0)));
    // An accessor without a buffer view starts out as zeros, and the sparse values are laid over
    // those.
    EXPECT_THAT(positions(fmt::format(R"({{"componentType": 5126, "count": 4, "type": "VEC3", {}}})", sparse)),
                testing::ElementsAre(Vector3(0), Vector3(0), Vector3(1, 0, 0), Vector3(0)));
    // The first reads four bytes from 208 as one index, and the 2 at byte 210 alone makes that at
    // least 2 * 65536 = 131072, far beyond the four vertices. The second would replace five
    // vertices out of four. The third takes its values from where the indices lie.
    for (const char* broken : {R"("sparse": {"count": 1, "indices": {"bufferView": 0, "byteOffset": 208,
                                             "componentType": 5125}, "values": {"bufferView": 0, "byteOffset": 100}})",
                               R"("sparse": {"count": 5, "indices": {"bufferView": 0, "byteOffset": 208,
                                             "componentType": 5121}, "values": {"bufferView": 0, "byteOffset": 100}})",
                               R"("sparse": {"count": 1, "indices": {"bufferView": 0, "byteOffset": 210,
                                             "componentType": 5121}, "values": {"bufferView": 0, "byteOffset": 210}})"}) {
        EXPECT_THROW(positions(fmt::format(R"({{"componentType": 5126, "count": 4, "type": "VEC3", {}}})", broken)),
                     ModelError)
            << broken;
    }

    // The texture has no source but the extension's, which is used and not required. So the model
    // still decodes, and its material goes without a picture.
    const auto model = Model::Decode(TestModel(R"([
        {"op": "replace", "path": "/textures/0", "value": {"extensions": {"EXT_texture_webp": {"source": 0}}}},
        {"op": "add", "path": "/extensionsUsed", "value": ["EXT_texture_webp"]}])"));
    EXPECT_EQ(model->Materials.at(0).Picture, nullptr);
    EXPECT_THAT(model->Undrawn, testing::ElementsAre("EXT_texture_webp"));
}

TEST(OthersModels, ThatRequireAnExtensionKestuCannotReadAreRefusedByItsName) {
    // A refusal names only what cannot be read, in the order of the file, so the first row leaves
    // out the quantization. The third row holds only accepted extensions; lights are among them,
    // since they are skipped in drawing but do not stop a model.
    const std::pair<const char*, const char*> cases[] = {
        {R"(["EXT_meshopt_compression", "KHR_mesh_quantization"])",
         "The model needs EXT_meshopt_compression, which Kestu cannot read."},
        {R"(["KHR_draco_mesh_compression", "EXT_texture_webp"])",
         "The model needs KHR_draco_mesh_compression, EXT_texture_webp, which Kestu cannot read."},
        {R"(["KHR_mesh_quantization", "KHR_texture_transform", "KHR_lights_punctual"])", ""},
    };
    for (const auto& [required, refusal] : cases) {
        // Such a file's views often lie outside its buffers, which the refusal must come before.
        const std::string model = TestModel(fmt::format(R"([
            {{"op": "add", "path": "/extensionsRequired", "value": {}}},
            {{"op": "replace", "path": "/bufferViews/0/byteLength", "value": 999999}}])",
                                                        required)
                                                .c_str());
        try {
            Model::Decode(model);
            ADD_FAILURE() << required;
        } catch (const ModelError& error) {
            // A row without a refusal gets past the extensions and then meets the view of 999999
            // bytes, so this other message proves that they were accepted.
            EXPECT_EQ(error.what(), std::string(*refusal ? refusal : "The model is cut off.")) << required;
        }
    }

    // Draco that is used and not required, with nothing else to draw.
    const std::string compressed = TestModel(R"([
        {"op": "add", "path": "/meshes/0/primitives/0/extensions",
         "value": {"KHR_draco_mesh_compression": {"bufferView": 0, "attributes": {"POSITION": 0}}}},
        {"op": "remove", "path": "/accessors/0/bufferView"}, {"op": "remove", "path": "/accessors/6/bufferView"},
        {"op": "add", "path": "/extensionsUsed", "value": ["KHR_draco_mesh_compression"]}])");
    // Accessors 0 and 6 have lost their views, which elsewhere stands for zeros. Beside Draco it
    // means that the data exists only compressed, so the extension counts as needed although the
    // file does not require it.
    EXPECT_THAT(
        [&] { Model::Decode(compressed); },
        testing::ThrowsMessage<ModelError>("The model needs KHR_draco_mesh_compression, which Kestu cannot read."));
}

TEST(BadModels, AreRefused) {
    // Each patch breaks one thing in an otherwise good model. For example, 4000000000 positions of
    // 12 bytes come to 48000000000, which does not fit in 32 bits; 3 entries in accessor 1 fall
    // short of the four vertices; and node 0 as its own child would make an endless tree.
    for (const char* patch : {
             R"({"op": "replace", "path": "/accessors/0/count", "value": 4000000000})",
             R"({"op": "replace", "path": "/accessors/1/count", "value": 3})",
             R"({"op": "replace", "path": "/accessors/6/byteOffset", "value": 0})",
             R"({"op": "replace", "path": "/accessors/6/bufferView", "value": 9})",
             R"({"op": "replace", "path": "/bufferViews/1/byteLength", "value": 999999})",
             R"({"op": "replace", "path": "/meshes/0/primitives/0/material", "value": 1})",
             R"({"op": "add", "path": "/nodes/0/children", "value": [0]})",
             R"({"op": "replace", "path": "/skins/0/joints/0", "value": 7})",
             R"({"op": "replace", "path": "/images/0", "value": {"uri": "/etc/passwd"}})",
             R"({"op": "add", "path": "/buffers/0/uri", "value": "/etc/passwd"})",
         }) {
        EXPECT_THROW(Model::Decode(TestModel(fmt::format("[{}]", patch).c_str())), ModelError) << patch;
    }
    // Without a binary chunk, a buffer must bring its bytes.
    for (const char* patch : {R"([{"op": "replace", "path": "/buffers/0/uri", "value": "data:,AA=="}])",
                              R"([{"op": "remove", "path": "/buffers/0/uri"}])"}) {
        EXPECT_THROW(Model::Decode(TestModel(patch, Buffer::DataUri)), ModelError) << patch;
    }
    const std::string whole = TestModel();
    // A binary glTF opens with a header of 12 bytes and a chunk head of 8, so 19 is one byte short
    // of both, while 500 has them whole but not all they announce.
    for (const std::size_t size : {0, 19, 500}) EXPECT_THROW(Model::Decode(whole.substr(0, size)), ModelError);
}

TEST(BadBundles, AreRefused) {
    const std::pair<const std::string, std::string> manifest{"manifest.yaml", "objects: {}"};
    // Its directory claims a file of 2 GB, or of 1 byte.
    const auto claiming = [&](const std::string& size) {
        // Searching from the end finds the entry in the zip's central directory, which keeps the
        // unpacked size in 4 bytes from byte 24 on, lowest first. Callers give the length 4 along
        // with the size, since a zero byte would otherwise end the string.
        std::string zip = Zip({manifest});
        return zip.replace(zip.rfind("PK\1\2") + 24, 4, size);
    };
    // The model that does not decode is refused although no object uses it: opening a bundle
    // already decodes its models.
    for (const std::string& zip : {std::string(), Zip({manifest}).substr(0, 40), claiming({"\0\0\0\x7f", 4}),
                                   claiming({"\1\0\0\0", 4}), Zip({manifest, {"a/../../b", ""}}),
                                   Zip({manifest, {"a.glb", "no model"}}), Zip({{"readme", "no manifest"}})}) {
        // The braces matter: AssetBundle(zip) as a statement would declare a new variable named
        // zip.
        EXPECT_THROW(AssetBundle{zip}, BundleError);
    }
    // The same manifest loads when left alone, so the refusals above come from what was changed.
    EXPECT_NO_THROW(AssetBundle{Zip({manifest})});

    // A bundle's name and the file at fault say where it went wrong.
    const auto failureOf = [](const std::string& zip) {
        try {
            AssetBundle(zip, "https://x/it.zip");
        } catch (const BundleError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(failureOf(Zip({manifest, {"a.glb", TestModel().substr(0, 500)}})),
              "https://x/it.zip/a.glb: The model is no binary glTF, or is cut off.");
    EXPECT_EQ(failureOf("junk"), "https://x/it.zip: The bundle is no zip file, or is corrupt.");
    EXPECT_THAT(failureOf(Zip({{"manifest.yaml", "other: 1"}})),
                testing::StartsWith("https://x/it.zip/manifest.yaml:1:"));
}

TEST_F(Models, ABundleReachesOnlyWhatIsOpenToContent) {
    // The fixture builds a Camera itself, so that one is refused for coming from a bundle and not
    // for being unknown.
    for (const char* object :
         {"Camera:", "KestuARController:", "use: /templates/button", "RawImage: {texture: ../x.png}"}) {
        EXPECT_THROW(Show(object), DataError) << object;
    }
    // Each hearing raises the event twice more, so the calls would double with every level and
    // reach 1024 after ten. The whole cascade has to be stopped, and with a single error in the
    // log.
    Show(R"({ColliderInputListener: , BoxCollider: {size: 99}, TrackingChangedListener: {
            onTrackingFound: [self.InvokeTrackingChanged: true, self.InvokeTrackingChanged: true]}})")
        .Broadcast("InvokeTrackingChanged", "true", Access::Content);
    EXPECT_THAT(App.Logged.TakeErrors(), testing::ElementsAre(testing::HasSubstr("keep raising each other")));
}

}  // namespace

}  // namespace kestu::test
