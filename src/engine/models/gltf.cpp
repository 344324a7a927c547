/*
 * Turns the bytes of a binary glTF file into a Model, or throws a ModelError that says what is
 * wrong. Decode hands the bytes to Parse, which checks the container and the needed extensions
 * before the parsing library runs, and gives the result to an Importer. The Importer fills one
 * Model in a fixed order: materials, meshes, nodes, skins, clips. Nodes are numbered anew on the
 * way, and _places carries the new numbers to the skins and clips. Indices and offsets from the
 * file are checked before they are followed, and decoded data is charged to a budget by Spend.
 */
#include <algorithm>
#include <cstring>
#include <numeric>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include "engine/base/json_nesting.h"
#include "engine/image/photo.h"
#include "engine/models/model.h"

namespace kestu::inline engine {
namespace {

// 192 MiB, or 201,326,592 bytes, for one whole model. Spend counts against it the arrays that Read
// unpacks, the pixels of decoded pictures and the triangles made from strips and fans.
constexpr std::size_t kMaxBytes = 192 << 20;
/// With each mesh counted as often as it is placed.
constexpr std::size_t kMaxDrawnIndices = 3'000'000;
// Bounds the nodes, and also the joint numbers that PrimitiveOf lets through before a skin is
// known.
constexpr std::size_t kMaxNodes = 4096;
constexpr int kMaxTextureSide = 2048;
/// Those drawn as they ask; the rest are named as not drawn, or refuse the model when it requires them.
constexpr std::array kReadExtensions{"KHR_materials_unlit", "KHR_mesh_quantization", "KHR_texture_transform"};
/// Named as not drawn, but a model that requires them shows all the rest: Kestu lights every model its own way.
constexpr std::array kSkippedExtensions{"KHR_lights_punctual"};
constexpr const char* kDraco = "KHR_draco_mesh_compression";

// The problem completes a sentence: "is cut off" becomes "The model is cut off." It is a plain
// pointer, so the many checks that hold build no string.
void Require(bool condition, const char* problem) {
    if (!condition) throw ModelError(std::string("The model ") + problem + '.');
}

// The index is signed because the library marks an absent reference with -1, which is refused here
// like one past the end. Callers test an optional reference for being negative first.
template <class T>
const T& At(const std::vector<T>& list, int index) {
    Require(index >= 0 && index < std::ssize(list), "refers to something that it lacks");
    return list[index];
}

// Copies instead of casting the pointer, since an element in the file need not lie on an address
// that is aligned for T. The caller has made sure that sizeof(T) bytes are there.
template <class T>
T Load(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Normalized integers are spread over 0 to 1, or -1 to 1 when signed. A signed byte has one more
// value below zero than above: 127 gives 1 and -127 gives -1, but -128 would give -1.008, hence
// the lower bound.
template <class Integer>
float LoadNumber(const unsigned char* bytes, bool normalized) {
    const auto value = static_cast<float>(Load<Integer>(bytes));
    return normalized ? std::max(value / static_cast<float>(std::numeric_limits<Integer>::max()), -1.f) : value;
}

// The default reads four bytes. Read admits no component wider than that, so an eight-byte double
// does not get here.
float LoadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return LoadNumber<std::int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return LoadNumber<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return LoadNumber<std::int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return LoadNumber<std::uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return LoadNumber<std::uint32_t>(bytes, accessor.normalized);
        default: return Load<float>(bytes);
    }
}

// Components that the file leaves out keep those of the value passed in: {2, 3} over (1, 1, 1, 1)
// gives (2, 3, 1, 1). An empty list, which is how an absent property arrives, gives the default
// untouched, and numbers past the fourth are ignored.
Vector4 FromNumbers(const std::vector<double>& numbers, Vector4 value) {
    for (int i = 0; i < std::min<int>(4, static_cast<int>(numbers.size())); ++i)
        value[i] = static_cast<float>(numbers[i]);
    return value;
}

// Encodes linear colour with a gamma of 2.2, so that 0.5 becomes about 0.73, and leaves alpha as
// it is. The clamp comes first because a negative base with a fractional power is not a number.
Vector4 FromLinear(Vector4 color) {
    return {glm::pow(glm::clamp(Vector3(color), 0.f, 1.f), Vector3(1 / 2.2f)), color.a};
}

NodePose PoseOf(const tinygltf::Node& node) {
    // A node has either a matrix of 16 numbers or separate parts, whose defaults are no move, no
    // turn and a scale of 1. The file puts a quaternion's w last, while the constructor wants it
    // first.
    if (node.matrix.size() != 16) {
        const Vector4 turn = FromNumbers(node.rotation, {0, 0, 0, 1});
        return {FromNumbers(node.translation, {}), Quaternion(turn.w, turn), FromNumbers(node.scale, Vector4(1))};
    }
    const Matrix4 matrix(glm::make_mat4(node.matrix.data()));
    const glm::mat3 axes(matrix);
    // The lengths of the columns are the scale. A quaternion cannot mirror, so when the
    // determinant is negative the x scale takes the sign: columns (-1,0,0), (0,1,0), (0,0,1) give
    // a scale of (-1, 1, 1), and dividing by it leaves no turn at all.
    const Vector3 scale(glm::length(axes[0]) * (glm::determinant(axes) < 0 ? -1.f : 1.f), glm::length(axes[1]),
                        glm::length(axes[2]));
    return {matrix[3], glm::quat_cast(glm::mat3(axes[0] / scale.x, axes[1] / scale.y, axes[2] / scale.z)), scale};
}

// Gives null both for a missing key and for a value that is no object, so that lookups can be
// chained through a malformed document without testing its types. The pointer lasts as long as the
// document.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
    const auto found = object.is_object() ? object.find(key) : object.end();
    return found == object.end() ? nullptr : &*found;
}

/// An array's elements or an object's members, to go through; nothing for anything else.
const nlohmann::json& ItemsOf(const nlohmann::json& object, const char* key) {
    // A null JSON value has no elements to iterate. It is static because a reference to it is
    // returned.
    static const nlohmann::json kNothing;
    const auto* found = Member(object, key);
    return found && found->is_structured() ? *found : kNothing;
}

/// A file that uses Draco without requiring it should hold each of its meshes plainly as well.
bool LacksPlainMeshes(const nlohmann::json& document) {
    const nlohmann::json& accessors = ItemsOf(document, "accessors");
    // Whatever else is wrong with a reference is left to the parser.
    const auto isPlain = [&](const nlohmann::json& index) {
        // True here means only that there is nothing to report: a missing list or a bad index is
        // no sign of Draco.
        if (!accessors.is_array() || !index.is_number_unsigned() || index.get<std::size_t>() >= accessors.size())
            return true;
        const auto& accessor = accessors[index.get<std::size_t>()];
        // With neither a view nor sparse data, an accessor describes numbers that are stored
        // nowhere in plain form.
        return Member(accessor, "bufferView") || Member(accessor, "sparse");
    };
    for (const auto& mesh : ItemsOf(document, "meshes")) {
        for (const auto& primitive : ItemsOf(mesh, "primitives")) {
            if (!Member(ItemsOf(primitive, "extensions"), kDraco)) continue;
            if (const auto* indices = Member(primitive, "indices"); indices && !isPlain(*indices)) return true;
            if (!std::ranges::all_of(ItemsOf(primitive, "attributes"), isPlain)) return true;
        }
    }
    return false;
}

/// Before the parser, which would stumble on what such an extension leaves out and say something else.
void CheckNeededExtensions(std::string_view json) {
    // The last argument turns exceptions off. Broken JSON becomes a discarded value, in which
    // ItemsOf finds nothing, so that it passes here and fails in the library's parser with an
    // error of its own.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    std::vector<std::string> unread;
    // Gathers the names instead of throwing at the first, so that one message lists everything
    // that is needed. A name is added once, even when Draco is both required and found necessary
    // by the mesh check.
    const auto need = [&](const std::string& extension) {
        const auto among = [&](const auto& list) { return std::ranges::count(list, extension) > 0; };
        if (!among(kReadExtensions) && !among(kSkippedExtensions) && !among(unread)) unread.push_back(extension);
    };
    for (const auto& extension : ItemsOf(document, "extensionsRequired")) {
        if (extension.is_string()) need(extension.get<std::string>());
    }
    if (LacksPlainMeshes(document)) need(kDraco);
    if (!unread.empty()) {
        throw ModelError(fmt::format("The model needs {}, which Kestu cannot read.", fmt::join(unread, ", ")));
    }
}

/// The parser recurses, and trusts the lengths in the file's head.
void CheckContainer(std::string_view glb) {
    // The file begins with 12 bytes, of which the last four are its total length. The JSON chunk's
    // length and type make up the other 8 of the 20. So word(8) is the file's length, word(12) the
    // JSON's, and the JSON itself starts at 20.
    constexpr std::size_t kHead = 20, kChunkHead = 8;
    // Widened from 32 bits, so that on a 64-bit build adding a head to a length near the largest
    // does not wrap round to a small number.
    const auto word = [&](std::size_t at) -> std::size_t {
        return Load<std::uint32_t>(reinterpret_cast<const unsigned char*>(glb.data()) + at);
    };
    // The size has to be tested first: word(8) reads bytes that a shorter input does not have.
    Require(glb.size() >= kHead && glb.starts_with("glTF") && word(8) == glb.size(),
            "is no binary glTF, or is cut off");
    const std::size_t binary = kHead + word(12);
    Require(binary <= glb.size(), "is cut off");
    // The binary chunk is left out when the buffers are data URIs, or there are none.
    Require(
        binary == glb.size() || (binary + kChunkHead <= glb.size() && binary + kChunkHead + word(binary) <= glb.size()),
        "is cut off");
    // The depth is tested before the next line, which already parses this text.
    Require(!IsNestedTooDeeply(glb.substr(kHead, word(12))), "is nested too deeply");
    CheckNeededExtensions(glb.substr(kHead, word(12)));
}

tinygltf::Model Parse(std::string_view glb) {
    CheckContainer(glb);
    tinygltf::TinyGLTF parser;
    // Every question about the file system is answered with no, so that a URI naming another file
    // cannot make the import read from the disk. What is drawn comes from the bytes given.
    parser.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return false; },
                           .ExpandFilePath = [](const std::string&, void*) { return std::string(); },
                           .ReadWholeFile = [](auto*, auto*, const std::string&, void*) { return false; }});
    // A picture in a buffer is read later, once its place there has been checked.
    parser.SetImageLoader(
        [](tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
           void*) {
            // Nothing is decoded here. A picture from a data URI has no view to come back to, so
            // its bytes are kept, still encoded; for one in a buffer the view's index is enough,
            // and TextureOf reads it through BytesOf.
            if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
            return true;
        },
        nullptr);

    tinygltf::Model file;
    std::string error, warning;
    if (!parser.LoadBinaryFromMemory(&file, &error, &warning, reinterpret_cast<const unsigned char*>(glb.data()),
                                     static_cast<unsigned>(glb.size()))) {
        throw ModelError("The model cannot be read: " + error);
    }
    return file;
}

/// Triangles, and the strips and fans that make them.
bool IsDrawn(int mode) {
    return mode == TINYGLTF_MODE_TRIANGLES || mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
           mode == TINYGLTF_MODE_TRIANGLE_FAN;
}

/// Each three a triangle, facing the way that the strip or fan has it.
std::vector<std::uint32_t> AsTriangles(std::vector<std::uint32_t> corners, int mode) {
    if (mode == TINYGLTF_MODE_TRIANGLES) {
        // Drops one or two left-over corners, 8 becoming 6, since AddNormals steps through the
        // indices in threes.
        corners.resize(corners.size() / 3 * 3);
        return corners;
    }
    std::vector<std::uint32_t> triangles;
    // Each corner from the third on closes one triangle, so n corners give n - 2 of them, and
    // fewer than three give none.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        // A fan 0 1 2 3 gives (1,2,0) and (2,3,0). A strip 0 1 2 3 gives (0,1,2) and (1,3,2): its
        // odd triangles run the other way round, and swapping two corners makes them face as the
        // even ones do.
        const std::array triangle = mode == TINYGLTF_MODE_TRIANGLE_FAN
                                        ? std::array{corners[i - 1], corners[i], corners[0]}
                                    : i % 2 == 0 ? std::array{corners[i - 2], corners[i - 1], corners[i]}
                                                 : std::array{corners[i - 2], corners[i], corners[i - 1]};
        triangles.insert(triangles.end(), triangle.begin(), triangle.end());
    }
    return triangles;
}

WrapMode WrapOf(int mode) {
    switch (mode) {
        case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE: return WrapMode::ClampToEdge;
        case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT: return WrapMode::MirroredRepeat;
        default: return WrapMode::Repeat;
    }
}

/// Where a material's base colour is read from its picture.
struct Placement {
    /// Of the texture coordinates.
    int Set = 0;
    // Applied to (u, v, 1); the identity leaves the coordinates as they are.
    glm::mat3 Transform{1};
};

Placement PlacementOf(const tinygltf::TextureInfo& info) {
    Placement placement{.Set = info.texCoord};
    const auto found = info.extensions.find("KHR_texture_transform");
    if (found == info.extensions.end() || !found->second.IsObject()) return placement;
    const tinygltf::Value& transform = found->second;
    const auto number = [](const tinygltf::Value& value, float fallback) {
        return value.IsNumber() ? static_cast<float>(value.GetNumberAsDouble()) : fallback;
    };
    // Falls back for each number by itself: a scale of [2] gives (2, 1), and a missing key gives
    // the fallback twice.
    const auto pair = [&](const char* key, float fallback) {
        const tinygltf::Value& value = transform.Get(key);
        Vector2 pair(fallback);
        for (int i = 0; i < std::min<int>(2, static_cast<int>(value.ArrayLen())); ++i)
            pair[i] = number(value.Get(i), fallback);
        return pair;
    };
    // A set named inside the extension replaces the one named beside it.
    if (const tinygltf::Value& set = transform.Get("texCoord"); set.IsInt()) placement.Set = set.GetNumberAsInt();
    const Vector2 offset = pair("offset", 0), scale = pair("scale", 1);
    // Scaled, turned and then moved. A turn is anticlockwise as the picture is seen, v going down it.
    const float turn = number(transform.Get("rotation"), 0), cos = std::cos(turn), sin = std::sin(turn);
    // Matrices are written column by column and the rightmost acts first. A quarter turn takes (1,
    // 0) to (0, -1), and an offset of (0, 1) then brings it to (0, 0).
    placement.Transform = glm::mat3(1, 0, 0, 0, 1, 0, offset.x, offset.y, 1) *
                          glm::mat3(cos, -sin, 0, sin, cos, 0, 0, 0, 1) *
                          glm::mat3(scale.x, 0, 0, 0, scale.y, 0, 0, 0, 1);
    return placement;
}

// Serves a single Import, which moves the finished model out. It holds the parsed file by
// reference, so the file has to outlive it.
class Importer {
public:
    explicit Importer(const tinygltf::Model& file) : _file(file) {}

    Model Import() {
        for (const auto& material : _file.materials) _model.Materials.push_back(MaterialOf(material));
        // Added after the file's own materials, whose indices therefore stay valid. With three of
        // them the default is number 3, which is what PrimitiveOf gives to a primitive without a
        // material.
        _model.Materials.push_back({.Name = "Default"});
        for (const auto& mesh : _file.meshes) {
            // A mesh gets its entry even if nothing in it is drawn; otherwise the nodes' mesh
            // indices would point at the wrong ones.
            auto& primitives = _model.Meshes.emplace_back();
            for (const auto& primitive : mesh.primitives) {
                if (IsDrawn(primitive.mode)) primitives.push_back(PrimitiveOf(primitive));
            }
        }
        // Without a scene the file shows nothing.
        if (!_file.scenes.empty()) ImportNodes();
        // Skins and clips look nodes up in _places, so they have to follow ImportNodes, which in
        // turn needs the meshes for counting indices and checking joints.
        for (const auto& skin : _file.skins) _model.Skins.push_back(JointsOf(skin));
        for (const auto& animation : _file.animations) _model.Clips.push_back(ClipOf(animation));
        NoteUndrawn();
        return std::move(_model);
    }

private:
    // The total is kept in the model itself, so Bytes also tells the owner of the finished model
    // what was charged for it.
    void Spend(std::size_t bytes) { Require((_model.Bytes += bytes) <= kMaxBytes, "is too large"); }

    std::span<const unsigned char> BytesOf(int bufferView) const {
        const auto& view = At(_file.bufferViews, bufferView);
        const std::span bytes = At(_file.buffers, view.buffer).data;
        // Subtracts instead of adding offset and length, whose sum could wrap. In a buffer of 100
        // bytes, an offset of 10 leaves 90, so a length of 95 is refused.
        Require(view.byteOffset <= bytes.size() && view.byteLength <= bytes.size() - view.byteOffset, "is cut off");
        return bytes.subspan(view.byteOffset, view.byteLength);
    }

    /// Where `count` elements of `size` bytes, `stride` apart, begin in a view.
    std::span<const unsigned char> ElementsOf(int bufferView, std::size_t offset, std::size_t count, int stride,
                                              int size) const {
        const auto bytes = BytesOf(bufferView);
        // The last element needs only its own size: 3 elements of 12 bytes, 16 apart, take 2 * 16
        // + 12 = 44 bytes, not 48. Bounding the count by the bytes first keeps the product from
        // overflowing. The count must be at least 1, as Read ensures, because count - 1 would wrap
        // at zero.
        Require(stride >= size && offset <= bytes.size() && count <= bytes.size() &&
                    (count - 1) * stride + size <= bytes.size() - offset,
                "is cut off");
        return bytes.subspan(offset);
    }

    /// Elements of any type, with `fill` for the components that they lack. A matrix gives its four columns.
    std::vector<Vector4> Read(int index, Vector4 fill = {}) {
        const auto& accessor = At(_file.accessors, index);
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        // At most 16 components of 4 bytes make an element of 64, the length of kZeros. Refusing a
        // count of zero means that Read never returns an empty list, on which ClipOf relies.
        Require(size > 0 && size <= 4 && components > 0 && accessor.count > 0, "has data in an unknown form");
        // Without a view, every element reads as zeros, which a sparse accessor then overwrites here and there.
        static constexpr std::array<unsigned char, 16 * 4> kZeros{};
        std::span<const unsigned char> bytes;
        int stride = 0;
        if (accessor.bufferView >= 0) {
            stride = accessor.ByteStride(At(_file.bufferViews, accessor.bufferView));
            bytes = ElementsOf(accessor.bufferView, accessor.byteOffset, accessor.count, stride, size * components);
        }

        // Rounded up: three components take one Vector4, with the fill left in w, and the 16 of a
        // matrix take four.
        const std::size_t columns = (components + 3) / 4;
        // Charged before the memory is taken, because an accessor without a view can state a large
        // count with no bytes behind it.
        Spend(accessor.count * columns * sizeof(Vector4));
        std::vector<Vector4> values(accessor.count * columns, fill);
        // Writes one element, both in the first pass and for the sparse changes. Component 6 of a
        // matrix lands in column 1, row 2. Since infinities and NaN are refused here, later
        // comparisons and sorting need not consider them.
        const auto set = [&](std::size_t element, const unsigned char* next) {
            for (int i = 0; i < components; ++i, next += size) {
                const float value = values[element * columns + i / 4][i % 4] = LoadComponent(next, accessor);
                Require(std::isfinite(value), "has a number that is not finite");
            }
        };
        for (std::size_t element = 0; element < accessor.count; ++element)
            set(element, bytes.empty() ? kZeros.data() : &bytes[element * stride]);
        if (!accessor.sparse.isSparse) return values;

        const auto& sparse = accessor.sparse;
        const int type = sparse.indices.componentType;
        const int indexSize = tinygltf::GetComponentSizeInBytes(type);
        // The count is signed in the library, so it is tested for being positive before it is
        // cast. The three types allowed make indexSize 1, 2 or 4, the cases told apart below.
        Require(sparse.count > 0 && static_cast<std::size_t>(sparse.count) <= accessor.count &&
                    (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                     type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) &&
                    sparse.indices.byteOffset >= 0 && sparse.values.byteOffset >= 0,
                "has sparse data in an unknown form");
        // Sparse indices and values are packed without gaps, so the stride equals the size.
        const auto indices =
            ElementsOf(sparse.indices.bufferView, sparse.indices.byteOffset, sparse.count, indexSize, indexSize);
        const auto changes = ElementsOf(sparse.values.bufferView, sparse.values.byteOffset, sparse.count,
                                        size * components, size * components);
        for (int i = 0; i < sparse.count; ++i) {
            const unsigned char* at = &indices[static_cast<std::size_t>(i) * indexSize];
            const std::size_t element = indexSize == 1   ? Load<std::uint8_t>(at)
                                        : indexSize == 2 ? Load<std::uint16_t>(at)
                                                         : Load<std::uint32_t>(at);
            // The view's check covers only where the index is stored, not its value, which would
            // otherwise choose where to write. If an element is named twice, the later change
            // stays.
            Require(element < accessor.count, "lacks an element that it changes");
            set(element, &changes[static_cast<std::size_t>(i) * size * components]);
        }
        return values;
    }

    std::shared_ptr<Texture> TextureOf(int index) {
        const auto& made = At(_file.textures, index);
        const int source = made.source;
        // Its picture is then in a form that an extension brings, and the model is drawn in its colours alone.
        if (source < 0) return nullptr;
        const auto& image = At(_file.images, source);
        const auto* sampler = made.sampler < 0 ? nullptr : &At(_file.samplers, made.sampler);
        const TextureOptions options{.Readable = false,
                                     .WrapU = sampler ? WrapOf(sampler->wrapS) : WrapMode::Repeat,
                                     .WrapV = sampler ? WrapOf(sampler->wrapT) : WrapMode::Repeat};
        // Makes an empty slot when the key is new, which the last line fills through this
        // reference. Textures that share a picture and its wrapping thus share one Texture,
        // decoded and charged once.
        std::shared_ptr<Texture>& texture = _textures[{source, options.WrapU, options.WrapV}];
        if (texture) return texture;
        const auto bytes = image.bufferView < 0 ? std::span(image.image) : BytesOf(image.bufferView);
        Bitmap pixels = DecodePhoto({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, kMaxTextureSide);
        // Charged by decoded size, since a small compressed picture can unpack into a great many
        // pixels.
        Spend(pixels.Pixels().size_bytes());
        pixels.FlipVertically();  // glTF counts from the top.
        return texture = std::make_shared<Texture>(std::move(pixels), options);
    }

    SolidMaterial MaterialOf(const tinygltf::Material& source) {
        const auto& surface = source.pbrMetallicRoughness;
        const Vector4 color = FromLinear(FromNumbers(surface.baseColorFactor, Vector4(1)));
        const auto uses = [&](const char* extension) { return source.extensions.contains(extension); };
        // Unlit is asked for first and so wins when a material names both extensions. The cutoff
        // stays 0 unless the mode is MASK, whatever value the file gives beside another mode.
        return {
            .Name = source.name,
            .Shader = uses("KHR_materials_unlit")                   ? Shader::Unlit
                      : uses("KHR_materials_pbrSpecularGlossiness") ? Shader::Missing
                                                                    : Shader::Standard,
            .BaseColor = {color.r, color.g, color.b, color.a},
            // A glow that a texture should confine would otherwise cover everything.
            .Glow = source.emissiveTexture.index < 0 ? FromLinear(FromNumbers(source.emissiveFactor, {})) : Vector4(),
            .Picture = surface.baseColorTexture.index < 0 ? nullptr : TextureOf(surface.baseColorTexture.index),
            .Roughness = static_cast<float>(std::clamp(surface.roughnessFactor, 0., 1.)),
            .Blends = source.alphaMode == "BLEND",
            .AlphaCutoff = source.alphaMode == "MASK" ? static_cast<float>(source.alphaCutoff) : 0,
            .DoubleSided = source.doubleSided,
        };
    }

    Model::Primitive PrimitiveOf(const tinygltf::Primitive& source) {
        Model::Primitive primitive;
        // Called only for its check; the material is then indexed directly below.
        if (source.material >= 0) At(_file.materials, source.material);
        const Placement placement =
            source.material < 0 ? Placement()
                                : PlacementOf(_file.materials[source.material].pbrMetallicRoughness.baseColorTexture);
        // A missing attribute gives an empty list, which passes. One that is present must have a
        // value for every vertex, because the loop below indexes it by vertex.
        const auto attribute = [&](const std::string& name, Vector4 fill = {}) {
            const auto found = source.attributes.find(name);
            auto values = found == source.attributes.end() ? std::vector<Vector4>() : Read(found->second, fill);
            Require(values.empty() || primitive.Vertices.empty() || values.size() == primitive.Vertices.size(),
                    "has attributes of different lengths");
            return values;
        };
        // Has to be read first: it creates the vertices against whose number the other attributes
        // are measured.
        for (const Vector4& position : attribute("POSITION")) primitive.Vertices.push_back({.Position = position});
        // Colours may come without alpha, and the fill of 1 then makes them opaque.
        const auto normals = attribute("NORMAL"), uvs = attribute(fmt::format("TEXCOORD_{}", placement.Set)),
                   tints = attribute("COLOR_0", Vector4(1));
        const auto joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
        for (std::size_t i = 0; i < primitive.Vertices.size(); ++i) {
            SolidVertex& vertex = primitive.Vertices[i];
            if (!normals.empty()) vertex.Normal = normals[i];
            if (!uvs.empty()) {
                // The third coordinate of 1 lets the offset in the matrix take effect. The product
                // is tested again because finite factors can still overflow.
                vertex.Uv = Vector2(placement.Transform * Vector3(Vector2(uvs[i]), 1));
                Require(std::isfinite(vertex.Uv.x) && std::isfinite(vertex.Uv.y), "has a number that is not finite");
            }
            if (!tints.empty()) vertex.Tint = FromLinear(tints[i]);
            // Depends on the lists and not on the vertex, so Bindings ends up either empty or as
            // long as Vertices.
            if (joints.empty() || weights.empty()) continue;
            // The skin belongs to the node and is not known yet, so this only bounds the number. A
            // joint of 65535 becomes 4096, which CheckedSkin still refuses for a skin of up to
            // 4096 joints.
            primitive.Bindings.push_back({glm::clamp(joints[i], 0.f, float{kMaxNodes}), weights[i]});
        }

        std::vector<std::uint32_t> corners;
        if (source.indices < 0) {
            // Without indices, the vertices are the corners in the order in which they are stored.
            corners.resize(primitive.Vertices.size());
            std::iota(corners.begin(), corners.end(), 0);
        } else {
            // Indices pass through floats without harm. The budget holds at most 12,582,912
            // positions of 16 bytes, and floats are exact up to 16,777,216. A larger index may be
            // rounded, but it stays too large and is refused.
            for (const Vector4& index : Read(source.indices)) {
                Require(index.x >= 0 && index.x < static_cast<float>(primitive.Vertices.size()), "lacks a vertex");
                corners.push_back(static_cast<std::uint32_t>(index.x));
            }
        }
        // A strip or fan takes three times the indices that it was read from.
        if (source.mode != TINYGLTF_MODE_TRIANGLES) Spend(3 * corners.size() * sizeof(std::uint32_t));
        primitive.Indices = AsTriangles(std::move(corners), source.mode);
        // Needs the finished triangles, not the strip or fan as it was read.
        if (normals.empty()) AddNormals(primitive);

        primitive.Material = source.material >= 0 ? source.material : static_cast<int>(_file.materials.size());
        return primitive;
    }

    static void AddNormals(Model::Primitive& primitive) {
        for (std::size_t first = 0; first < primitive.Indices.size(); first += 3) {
            const auto corner = [&](int i) -> SolidVertex& { return primitive.Vertices[primitive.Indices[first + i]]; };
            // The cross product is as long as twice the triangle's area and is added unscaled, so
            // a large triangle sways a shared vertex more than a small one. A triangle without
            // area adds nothing.
            const Vector3 normal =
                glm::cross(corner(1).Position - corner(0).Position, corner(2).Position - corner(0).Position);
            for (int i = 0; i < 3; ++i) corner(i).Normal += normal;
        }
    }

    void ImportNodes() {
        Require(_file.nodes.size() <= kMaxNodes, "has too many nodes");
        // A list of its own instead of recursion, so a long chain of nodes does not deepen the
        // call stack. A child is queued with its parent's new index, so parents always stand
        // before their children in Nodes.
        std::vector<std::pair<int, std::optional<int>>> waiting;
        for (const int root : At(_file.scenes, std::max(_file.defaultScene, 0)).nodes)
            waiting.emplace_back(root, std::nullopt);

        std::size_t drawn = 0;
        while (!waiting.empty()) {
            // Copied, not referenced, because the next line removes the entry.
            const auto [index, parent] = waiting.back();
            waiting.pop_back();
            const auto& source = At(_file.nodes, index);
            const int place = static_cast<int>(_model.Nodes.size());
            // Fails for a node that was met before. That covers a second parent, a repeated root
            // and a cycle, and is why the loop ends.
            Require(_places.emplace(index, place).second, "has a node with two parents");
            for (const int child : source.children) waiting.emplace_back(child, place);

            Model::Node& node = _model.Nodes.emplace_back(parent, PoseOf(source));
            if (source.mesh < 0) continue;
            for (const auto& primitive : At(_model.Meshes, source.mesh)) {
                // Counted at each placement: a mesh of 300,000 indices may stand in ten nodes, but
                // not in eleven. Vertices count instead where they outnumber the indices.
                drawn += std::max(primitive.Indices.size(), primitive.Vertices.size());
            }
            Require(drawn <= kMaxDrawnIndices, "has too many triangles");
            node.Mesh = source.mesh;
            if (source.skin >= 0) node.Skin = CheckedSkin(source);
        }
    }

    // Checked for each node, as one mesh may be placed with different skins. All four joints
    // count, even one whose weight is zero. The mesh is indexed directly because ImportNodes has
    // already looked it up.
    int CheckedSkin(const tinygltf::Node& node) const {
        const auto joints = std::ssize(At(_file.skins, node.skin).joints);
        for (const auto& primitive : _model.Meshes[node.mesh]) {
            for (const Model::Binding& binding : primitive.Bindings) {
                for (int i = 0; i < 4; ++i) Require(binding.Joints[i] < joints, "lacks a joint");
            }
        }
        return node.skin;
    }

    std::vector<Model::Joint> JointsOf(const tinygltf::Skin& skin) {
        const auto columns = skin.inverseBindMatrices < 0 ? std::vector<Vector4>() : Read(skin.inverseBindMatrices);
        std::vector<Model::Joint> joints;
        for (const int node : skin.joints) {
            Require(_places.contains(node), "lacks a joint");
            // Joint 2 owns columns 8 to 11. If the file gives too few matrices, or none, the
            // joints left over get the identity.
            const std::size_t first = 4 * joints.size();
            joints.push_back({_places[node], first + 4 > columns.size()
                                                 ? Matrix4(1)
                                                 : Matrix4(columns[first], columns[first + 1], columns[first + 2],
                                                           columns[first + 3])});
        }
        return joints;
    }

    Model::Clip ClipOf(const tinygltf::Animation& animation) {
        using enum Model::Channel::Property;
        Model::Clip clip{.Name = animation.name};
        for (const auto& source : animation.channels) {
            const std::string& path = source.target_path;
            // Skips morph weights, and nodes outside the imported scene, which have no place in
            // the model.
            if (path == "weights" || !_places.contains(source.target_node)) continue;
            const auto& sampler = At(animation.samplers, source.sampler);
            Model::Channel channel{.Node = _places[source.target_node],
                                   .Drives = path == "rotation" ? Rotation
                                             : path == "scale"  ? Scale
                                                                : Position,
                                   .Steps = sampler.interpolation == "STEP"};
            for (const Vector4& time : Read(sampler.input)) channel.Times.push_back(time.x);
            // A spline has a tangent on each side of every value; it is followed in straight lines.
            const std::size_t stride = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
            const auto values = Read(sampler.output);
            // With a spline the stride is 3 and the first index 1, so 1, 4, 7 are taken: the
            // values between their two tangents. Otherwise it starts at 0 and takes each one.
            for (std::size_t i = stride / 2; i < values.size(); i += stride) channel.Values.push_back(values[i]);
            // Clip::Apply searches the times by halves and reads the value at the same index, so
            // it depends on both conditions. Read gives at least one time, so back() below has
            // something to return.
            Require(channel.Values.size() == channel.Times.size() && std::ranges::is_sorted(channel.Times),
                    "has a broken animation");
            clip.Length = std::max(clip.Length, channel.Times.back());
            clip.Channels.push_back(std::move(channel));
        }
        return clip;
    }

    void NoteUndrawn() {
        // Names a thing once, however many materials or meshes ask for it.
        const auto note = [&](bool asked, const std::string& what) {
            if (asked && std::ranges::count(_model.Undrawn, what) == 0) _model.Undrawn.push_back(what);
        };
        for (const auto& material : _file.materials) {
            note(material.normalTexture.index >= 0, "normal maps");
            note(material.pbrMetallicRoughness.metallicRoughnessTexture.index >= 0, "metal-roughness maps");
            note(material.occlusionTexture.index >= 0, "occlusion maps");
            note(material.emissiveTexture.index >= 0, "emissive maps");
        }
        for (const auto& mesh : _file.meshes) {
            for (const auto& primitive : mesh.primitives) {
                note(!primitive.targets.empty(), "morph targets");
                note(!IsDrawn(primitive.mode), "points and lines");
            }
        }
        // Both lists are read, in case an extension is required but not listed as used.
        for (const auto* extensions : {&_file.extensionsUsed, &_file.extensionsRequired}) {
            for (const std::string& extension : *extensions)
                note(std::ranges::count(kReadExtensions, extension) == 0, extension);
        }
    }

    const tinygltf::Model& _file;
    Model _model;
    /// From a node's index in the file to its index in the model.
    std::map<int, int> _places;
    /// By picture and the way that it wraps.
    std::map<std::tuple<int, WrapMode, WrapMode>, std::shared_ptr<Texture>> _textures;
};

}  // namespace

// The parsed file is a temporary that lives until the whole expression is done, long enough for
// the Importer that refers to it. A ModelError passes through unchanged; an ImageError is
// reworded, so callers need to catch only one kind for a bad file.
std::shared_ptr<Model> Model::Decode(std::string_view glb) try {
    return std::make_shared<Model>(Importer(Parse(glb)).Import());
} catch (const ImageError& error) {
    throw ModelError(std::string("The model has a broken picture: ") + error.what());
}

}  // namespace kestu::inline engine
