/*
 * Builds the balloon as a binary glTF model and packs it into a zip with the object that shows it.
 * Surface samples a shape function into vertices and triangles, and the shapes are mostly profiles
 * turned about the y axis. GlbWriter makes each surface one primitive of a single mesh, with the
 * numbers in one binary buffer and a JSON document that refers to them by index. The envelope's
 * profile and the rule for its colours are those of the painted balloon, so a change to them shows
 * in both.
 */
#include "demo/balloon_model.h"

#include <functional>
#include <numbers>
#include <span>

#include <nlohmann/json.hpp>

#include "demo/balloon.h"
#include "demo/palette.h"
#include "engine/bundles/archive.h"
#include "engine/image/codec.h"

namespace kestu::demo {
namespace {

using Json = nlohmann::json;

constexpr float kPi = std::numbers::pi_v<float>;

// Positions, Normals and Uvs run in parallel, one entry of each per vertex, and Indices takes
// three per triangle. With 16 bits an index reaches 65,535; the largest surface here, the
// envelope, has 65 x 29 = 1885 vertices.
struct Surface {
    /// Covers a shape given over the unit square, whose u goes anticlockwise seen from above and whose v goes down.
    void Add(int columns, int rows, const std::function<Vector3(Vector2)>& shape) {
        // Add may be called repeatedly, as Ropes does, so the indices have to start after the
        // vertices already there.
        const auto first = static_cast<int>(Positions.size());
        for (int row = 0; row <= rows; ++row) {
            // Both ends are included. On a closed shape the last column lies on the first, but it
            // needs vertices of its own because its u is 1 and not 0.
            for (int column = 0; column <= columns; ++column) {
                const Vector2 uv(1.f * column / columns, 1.f * row / rows);
                // Just off the poles, where a surface has no direction.
                const Vector2 at(uv.x, std::clamp(uv.y, 0.01f, 0.99f)), across(1e-3f, 0), down(0, 1e-3f);
                Positions.push_back(shape(uv));
                // Central differences give the directions down and across, and their cross product
                // in this order points outwards; swapping them would turn the normals inwards. The
                // clamp also leaves room for the step of 0.001, so v stays between 0 and 1.
                Normals.push_back(glm::normalize(
                    glm::cross(shape(at + down) - shape(at - down), shape(at + across) - shape(at - across))));
                Uvs.push_back(uv);
                // The last row and column only close the cells before them and begin none.
                if (row == rows || column == columns) continue;
                // Two triangles per cell, anticlockwise seen from outside. With 4 columns, the
                // first cell has corner 0 and below 5, which gives 0, 5, 6 and 0, 6, 1.
                const int corner = first + row * (columns + 1) + column, below = corner + columns + 1;
                for (const int index : {corner, below, below + 1, corner, below + 1, corner + 1})
                    Indices.push_back(static_cast<std::uint16_t>(index));
            }
        }
    }

    std::vector<Vector3> Positions, Normals;
    std::vector<Vector2> Uvs;
    std::vector<std::uint16_t> Indices;
};

/// A point of a profile, turned about the y axis by that share of a turn.
Vector3 Turned(Vector2 profile, float turn) {
    // A turn of 0 faces +z and a quarter turn +x.
    return {profile.x * std::sin(2 * kPi * turn), profile.y, profile.x * std::cos(2 * kPi * turn)};
}

/// A point on straight lines through the corners.
Vector2 Along(const Points& corners, float share) {
    // Each line takes an equal part of the share, whatever its length: with 4 corners, 0.5 gives
    // place 1.5, half way between the second and third. There must be at least two corners.
    const float place = share * static_cast<float>(corners.size() - 1);
    // At share 1 the place is the last corner itself. The cap keeps to the last line, with a
    // fraction of 1, where the next corner would lie past the end.
    const auto index = std::min(static_cast<std::size_t>(place), corners.size() - 2);
    return glm::mix(corners[index], corners[index + 1], place - static_cast<float>(index));
}

Surface Lathed(int columns, const Points& corners) {
    Surface surface;
    // One row for each line of the profile, so that a ring of vertices falls on each corner.
    surface.Add(columns, static_cast<int>(corners.size()) - 1,
                [&](Vector2 uv) { return Turned(Along(corners, uv.y), uv.x); });
    return surface;
}

Surface Envelope() {
    Surface surface;
    // Four columns to a gore place vertices on its seams, in its middle and half way between,
    // which is just enough to show the bulge.
    surface.Add(4 * Livery::kGores, 2 * Livery::kPanels, [](Vector2 uv) {
        // 1 at the seams and 1.035 in the middle of each gore. It widens the radius only and
        // leaves the height alone.
        const float bulge = 1 + 0.035f * std::abs(std::sin(kPi * Livery::kGores * uv.x));
        return Turned(EnvelopeProfile(uv.y) * Vector2(bulge, 1), uv.x);
    });
    return surface;
}

Surface Ropes() {
    constexpr int kRopes = 6;
    Surface surface;
    for (int rope = 0; rope < kRopes; ++rope) {
        // A tube with four sides: the profile gives its middle line from the mouth to the edge of
        // the basket, and a circle of radius 0.012 is added round it. The line is straight, so one
        // row will do.
        surface.Add(4, 1, [&](Vector2 uv) {
            const Vector2 profile = Along({EnvelopeProfile(1), {kBasketRadius, kBasketTop}}, uv.y);
            return Turned(profile, 1.f * rope / kRopes) + Turned({0.012f, 0}, uv.x);
        });
    }
    return surface;
}

Bitmap Cloth() {
    constexpr float kPanelSide = 32;
    constexpr unsigned kSky = 0x35D0D8;
    const Livery livery{Livery::Pattern::Spiral, {kCoral, kCream, kSky, kGold}};
    // 512 x 448 pixels, a square of 32 for each panel. This fits the envelope's u and v, which run
    // over all gores and all panels.
    Painter painter(kPanelSide * Vector2(Livery::kGores, Livery::kPanels));
    for (int gore = 0; gore < Livery::kGores; ++gore) {
        for (int panel = 0; panel < Livery::kPanels; ++panel)
            painter.Box(kPanelSide * Vector2(gore, panel), Vector2(kPanelSide), 0, livery.At(gore, panel));
        // The seam lies on the left edge of its own gore, so it has to be drawn after that gore's
        // panels, which would hide it.
        painter.Box({kPanelSide * gore, 0}, {1.5f, painter.Size().y}, 0, Rgb(kNight, 0.35f));
    }
    return painter.ToBitmap();
}

/// One mesh of several surfaces.
class GlbWriter {
public:
    void Add(const Surface& surface, Color colour) {
        // glTF takes colour factors as linear light, so 0.5 becomes about 0.22. The texture below
        // needs no such step, as base colour images are read as sRGB.
        const auto linear = [](float channel) { return std::pow(channel, 2.2f); };
        AddPrimitive(surface, {{"baseColorFactor", {linear(colour.R), linear(colour.G), linear(colour.B), 1}}});
    }

    void Add(const Surface& surface, const Bitmap& texture) {
        // The material points to a texture, that to an image and that to a view of the PNG's
        // bytes, so the entries are made from the inside out.
        const int image = Append("images", {{"mimeType", "image/png"}, {"bufferView", AddView(EncodePng(texture))}});
        AddPrimitive(surface, {{"baseColorTexture", {{"index", Append("textures", {{"source", image}})}}}});
    }

    // To be called once, after the last Add: it appends the buffer, whose length is only known
    // then, and the mesh, node and scene.
    std::string Finish() {
        Append("buffers", {{"byteLength", _binary.size()}});
        const int node =
            Append("nodes", {{"name", "Balloon"}, {"mesh", Append("meshes", {{"primitives", _primitives}})}});
        _document["scene"] = Append("scenes", {{"nodes", {node}}});
        std::string text = _document.dump();
        // Chunks must fill whole groups of four bytes. JSON is padded with spaces, which a parser
        // skips; AddView has already padded the binary part with zeros.
        text.resize(Padded(text.size()), ' ');
        // The chunk's type is four bytes long, the last of them zero. It is added as a single
        // character, because a string literal would end before it.
        const std::string chunks = Word(text.size()) + "JSON" + text + Word(_binary.size()) + "BIN" + '\0' + _binary;
        // The length covers the whole file, including the 12 bytes of this header.
        return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
    }

private:
    static constexpr int kUnsignedShort = 5123, kFloat = 5126;

    static std::size_t Padded(std::size_t size) { return (size + 3) / 4 * 4; }
    // Four bytes, lowest first, as the format asks: 300 becomes 2C 01 00 00.
    static std::string Word(std::size_t value) {
        return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                static_cast<char>(value >> 24)};
    }

    int Append(const char* list, Json entry) {
        // The first entry creates its list, since a missing key starts as null and push_back makes
        // that an array.
        _document[list].push_back(std::move(entry));
        return static_cast<int>(_document[list].size()) - 1;
    }

    int AddView(std::string_view bytes) {
        const std::size_t offset = _binary.size();
        // The padding lets the next view start at a multiple of four, as floats need. The view's
        // own byteLength leaves the padding out.
        _binary.append(bytes).resize(Padded(offset + bytes.size()));
        return Append("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
    }

    template <class T>
    int AddAccessor(const std::vector<T>& values, const char* type, int component = kFloat) {
        // Copies the memory of the vector as it is, so T must be packed without gaps, such as
        // three floats for a VEC3, in the little-endian order of glTF.
        const int view = AddView({reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)});
        return Append("accessors",
                      {{"bufferView", view}, {"componentType", component}, {"count", values.size()}, {"type", type}});
    }

    void AddPrimitive(const Surface& surface, Json look) {
        // The surface must have at least one vertex. glTF requires these bounds for positions, and
        // they have to enclose all of them.
        Vector3 min = surface.Positions.front(), max = min;
        for (const Vector3& position : surface.Positions) {
            min = glm::min(min, position);
            max = glm::max(max, position);
        }
        const int positions = AddAccessor(surface.Positions, "VEC3");
        _document["accessors"][positions].update({{"min", {min.x, min.y, min.z}}, {"max", {max.x, max.y, max.z}}});
        // Left out, it would count as 1 and the balloon would look like metal.
        look["metallicFactor"] = 0;
        _primitives.push_back(
            {{"attributes",
              {{"POSITION", positions},
               {"NORMAL", AddAccessor(surface.Normals, "VEC3")},
               {"TEXCOORD_0", AddAccessor(surface.Uvs, "VEC2")}}},
             {"indices", AddAccessor(surface.Indices, "SCALAR", kUnsignedShort)},
             {"material", Append("materials", {{"pbrMetallicRoughness", look}, {"doubleSided", true}})}});
    }

    Json _document{{"asset", {{"version", "2.0"}}}};
    Json _primitives;
    std::string _binary;
};

/// Upright along y.
std::string BalloonModel() {
    constexpr float kRadius = kBasketRadius, kTop = kBasketTop, kBottom = kBasketBottom;
    const float mouth = EnvelopeProfile(1).y;

    GlbWriter model;
    model.Add(Envelope(), Cloth());
    model.Add(Ropes(), Rgb(kCream));
    model.Add(Lathed(10, {{0, mouth + 0.04f}, {0.06f, mouth - 0.12f}, {0.045f, mouth - 0.18f}, {0, mouth - 0.2f}}),
              Rgb(kGold));
    // Goes from the rim down to the middle of the floor and leaves the top open. The inside can be
    // seen because materials are double-sided.
    model.Add(
        Lathed(16, {{kRadius, kTop}, {0.9f * kRadius, kBottom + 0.03f}, {0.75f * kRadius, kBottom}, {0, kBottom}}),
        Rgb(0xC98A4B));
    model.Add(
        Lathed(16,
               {{kRadius - 0.02f, kTop}, {kRadius, kTop + 0.025f}, {kRadius + 0.025f, kTop}, {kRadius, kTop - 0.03f}}),
        Rgb(0x6B3A22));
    return model.Finish();
}

// The envelope has radius 1 in the model and so 52 here. The collider reaches from 1.1 down to
// -1.7 in the model's lengths, from above the crown to about the top of the basket.
constexpr const char* kObject = R"(
name: Floating balloon
TransitionPosition: {targetValue: [0, 8, -6], transitionDuration: 2.5, transitionEase: InOutSine, looping: true, playOnEnable: true}
children:
  # It leans out of the paper, so that it shows its side from above as well as from the front.
  - name: Turning balloon
    transform: {rotation: [-35, 0, 0], scale: 52}
    ModelRenderer: {model: /balloon.glb}
    SphereCollider: {center: [0, -0.3, 0], radius: 1.4}
    TouchToRotate: {multiplier: 0.6, resetOnIdle: true}
)";

}  // namespace

// The names hang together: the manifest's /balloon stands for balloon.yaml, and that asks for
// /balloon.glb. Renaming one entry means changing what points to it.
std::string BalloonBundle() {
    return Zip({{"manifest.yaml", "objects: {Balloon: /balloon}\n"},
                {"balloon.yaml", kObject},
                {"balloon.glb", BalloonModel()}});
}

}  // namespace kestu::demo
