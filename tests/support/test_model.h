/*
 * Builds a small binary glTF file in memory. Numbers, indices and a PNG are joined into one
 * buffer, a JSON description points into it by byte offsets, and the caller's patch is applied to
 * that description before both are wrapped in chunks behind the file header. The offsets in the
 * JSON are written by hand, so they must change along with the arrays.
 */
#pragma once

#include <array>
#include <span>
#include <string>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/image/codec.h"
#include "support/pixels.h"

namespace kestu::test {

enum class Buffer { Chunk, DataUri };

/// A square of side 1 that faces the viewer and shows `Quadrants`, unlit. Its clip "Slide" takes it 1 to the right in a
/// second, and "Rest" leaves it alone. The JSON patch goes on top, and may bind it to the skin that it has. Its buffer
/// is the file's binary chunk, or a data URI and then the file has no such chunk.
inline std::string TestModel(const char* patch = "[]", Buffer storage = Buffer::Chunk) {
    // In bytes, positions start at 0, texture coordinates at 48, times at 80, translations at 88,
    // weights at 112 and joints at 176, as the accessors say. The 52 floats end at 208, where the
    // indices begin. Each corner has its full weight on joint 0.
    constexpr std::array<float, 52> kNumbers{-.5, -.5, 0, .5, -.5, 0, .5, .5, 0, -.5, .5, 0,  // positions
                                             0,   1,   1, 1,  1,   0, 0,  0,                  // texture coordinates
                                             0,   1,                                          // times
                                             0,   0,   0, 1,  0,   0,                         // translations
                                             1,   0,   0, 0,  1,   0, 0,  0,  1, 0,   0,  0,
                                             1,   0,   0, 0};  // weights; then zeros, for the joints
    // Six indices make two triangles; the two zeros left over bring the picture to byte 216, where
    // the second buffer view starts.
    constexpr std::array<char, 8> kIndices{0, 1, 2, 2, 3, 0};
    // Copies the value as it lies in memory. The format is little-endian, so this counts on a
    // little-endian machine.
    const auto bytesOf = [](const auto& value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto chunk = [&](std::string body, const std::string& type, char padding) {
        // Chunks must end on a multiple of 4, and the length written counts the padding: a body of
        // 13 bytes becomes (13 + 3) / 4 * 4 = 16.
        body.resize((body.size() + 3) / 4 * 4, padding);
        return bytesOf(static_cast<std::uint32_t>(body.size())) + type + body;
    };

    const std::string picture = EncodePng(Quadrants(64)), buffer = bytesOf(kNumbers) + bytesOf(kIndices) + picture;
    auto file = nlohmann::json::parse(R"({
        "asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}], "nodes": [{"mesh": 0}, {"translation": [0, 1, 0]}],
        "skins": [{"joints": [1]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "WEIGHTS_0": 4, "JOINTS_0": 5},
                                    "indices": 6, "material": 0}]}],
        "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}},
                       "extensions": {"KHR_materials_unlit": {}}}],
        "textures": [{"source": 0}], "images": [{"bufferView": 1, "mimeType": "image/png"}],
        "animations": [{"name": "Slide", "samplers": [{"input": 2, "output": 3}],
                        "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]},
                       {"name": "Rest", "samplers": [], "channels": []}],
        "accessors": [{"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC2"},
                      {"bufferView": 0, "byteOffset": 80, "componentType": 5126, "count": 2, "type": "SCALAR"},
                      {"bufferView": 0, "byteOffset": 88, "componentType": 5126, "count": 2, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 112, "componentType": 5126, "count": 4, "type": "VEC4"},
                      {"bufferView": 0, "byteOffset": 176, "componentType": 5121, "count": 4, "type": "VEC4"},
                      {"bufferView": 0, "byteOffset": 208, "componentType": 5121, "count": 6, "type": "SCALAR"}],
        "bufferViews": [{"buffer": 0, "byteLength": 216}, {"buffer": 0, "byteOffset": 216}], "buffers": [{}]})");
    // These sizes depend on the encoded picture, so they are filled in afterwards. The buffer's
    // length leaves out the padding of its chunk.
    file["bufferViews"][1]["byteLength"] = picture.size();
    file["buffers"][0]["byteLength"] = buffer.size();
    if (storage == Buffer::DataUri) {
        // Four characters for every three bytes begun, and one for the terminating zero that
        // `EVP_EncodeBlock` writes: 10 bytes need 16 + 1. Its result does not count that zero, so
        // the outer `resize` drops it.
        std::string base64((buffer.size() + 2) / 3 * 4 + 1, '\0');
        base64.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                      reinterpret_cast<const unsigned char*>(buffer.data()),
                                      static_cast<int>(buffer.size())));
        file["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64;
    }

    // The patch comes last, so it can also replace the sizes and the URI set above. One that does
    // not parse or apply throws.
    std::string chunks = chunk(file.patch(nlohmann::json::parse(patch)).dump(), "JSON", ' ');
    // The explicit length takes in the literal's terminating zero, as the type is four bytes long.
    if (storage == Buffer::Chunk) chunks += chunk(buffer, {"BIN", 4}, '\0');
    // The total includes the 12 bytes of this header: the magic, the version and the total itself.
    return "glTF" + bytesOf(std::array<std::uint32_t, 2>{2, static_cast<std::uint32_t>(12 + chunks.size())}) + chunks;
}

}  // namespace kestu::test
