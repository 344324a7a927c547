/*
 * Turns draw lists and solids into OpenGL ES calls on whichever framebuffer is bound. A material
 * is reduced to feature bits, which pick a shader program that is compiled on first use and then
 * kept. Vertices go through two streams, one for flat pieces and one for solids, each with its own
 * vertex layout. Colours are blended premultiplied throughout, and depth writing and face culling
 * are off between draws, so each solid turns on what it needs and puts it back.
 */
#include "engine/graphics/gpu.h"

#include <array>
#include <cstddef>

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "engine/graphics/screen.h"
#include "engine/graphics/shaders.h"

namespace kestu::inline engine {
namespace {

enum Feature : unsigned { kPicture = 1, kPremultiply = 2, kDistanceField = 4, kBoxed = 8, kSolid = 16 };

// Chooses the shader variant. A distance field excludes `kPicture`, because its texture gives
// coverage, not colour. `kPremultiply` is set only for a picture with straight alpha that will be
// blended.
unsigned FeaturesOf(const Material& material) {
    const unsigned box = material.Boxed ? kBoxed : 0u;
    if (!material.Picture) return box;
    if (material.DistanceRange > 0) return box | kDistanceField;
    const bool asItIs = material.Opaque || material.Picture->IsOpaque() || material.Picture->IsPremultiplied();
    return box | kPicture | (asItIs ? 0u : kPremultiply);
}

GLuint Link(unsigned features) {
    // The version directive has to open the source, so this header is passed as the first string.
    // A feature is defined as its bit or 0, for example `DISTANCE_FIELD 4`, and `#if` takes any
    // nonzero value as true.
    const std::string header = fmt::format(
        "#version 300 es\n#define PICTURE {}\n#define PREMULTIPLY {}\n#define DISTANCE_FIELD {}\n#define BOXED {}\n",
        features & kPicture, features & kPremultiply, features & kDistanceField, features & kBoxed);
    const GLuint program = glCreateProgram();
    std::string problems;
    std::array<char, 1024> log{};
    const bool solid = features & kSolid;
    for (const auto& [stage, body] : {std::pair{GL_VERTEX_SHADER, solid ? shaders::kSolidVertex : shaders::kVertex},
                                      {GL_FRAGMENT_SHADER, solid ? shaders::kSolidFragment : shaders::kFragment}}) {
        const GLuint shader = glCreateShader(stage);
        const std::array sources{header.c_str(), body};
        glShaderSource(shader, sources.size(), sources.data(), nullptr);
        glCompileShader(shader);
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        problems += log.data();
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here; it goes away with the program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    glDeleteProgram(program);
    throw std::runtime_error("The graphics driver refused a shader: " + problems + log.data());
}

/// OpenGL takes offsets into its buffers in the guise of pointers.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Locations are numbered in the order of the calls, which must match the `layout(location)`
// numbers in `kVertex` and `kSolidVertex`. Anything that is not a float is normalised, so a tint
// byte of 255 reaches the shader as 1.
template <class Vertex>
void DescribeVertices() {
    GLuint location = 0;
    const auto attribute = [&](int components, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, components, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
    };
    if constexpr (std::same_as<Vertex, SolidVertex>) {
        attribute(3, GL_FLOAT, offsetof(Vertex, Position));
        attribute(3, GL_FLOAT, offsetof(Vertex, Normal));
        attribute(2, GL_FLOAT, offsetof(Vertex, Uv));
        attribute(4, GL_FLOAT, offsetof(Vertex, Tint));
    } else {
        attribute(4, GL_FLOAT, offsetof(Vertex, Position));
        attribute(2, GL_FLOAT, offsetof(Vertex, Uv));
        attribute(4, GL_UNSIGNED_BYTE, offsetof(Vertex, Tint));
        attribute(2, GL_FLOAT, offsetof(Vertex, BoxPoint));
        attribute(2, GL_FLOAT, offsetof(Vertex, BoxHalfSize));
        attribute(3, GL_FLOAT, offsetof(Vertex, BoxEdge));
    }
}

template <class T>
void Fill(GLenum buffer, std::span<const T> data) {
    glBufferData(buffer, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

}  // namespace

template <class Vertex>
void Gpu::Stream::Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    // The objects are created on the first upload, when a context is sure to be needed. The blend
    // function set along with them is the premultiplied one: source plus target times one minus
    // source alpha.
    const bool isNew = Array == 0;
    if (isNew) {
        glGenVertexArrays(1, &Array);
        glGenBuffers(1, &Vertices);
        glGenBuffers(1, &Indices);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
    }
    // The vertex array comes first because it records the index buffer's binding. The vertex
    // buffer must be bound before `DescribeVertices`, since each attribute remembers the buffer
    // bound at that moment; later uploads need not describe them again.
    glBindVertexArray(Array);
    glBindBuffer(GL_ARRAY_BUFFER, Vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Indices);
    if (isNew) DescribeVertices<Vertex>();
    Fill(GL_ARRAY_BUFFER, vertices);
    Fill(GL_ELEMENT_ARRAY_BUFFER, indices);
}

Gpu::Stream::~Stream() {
    // A stream that never drew makes no OpenGL call, so an engine without a context can be
    // destroyed.
    if (Array == 0) return;
    glDeleteBuffers(1, &Vertices);
    glDeleteBuffers(1, &Indices);
    glDeleteVertexArrays(1, &Array);
}

Gpu::~Gpu() {
    for (const auto& [features, program] : _programs) glDeleteProgram(program.Name);
}

int Gpu::MaxTextureSide() const {
    GLint side = 2048;  // The least that OpenGL ES 3 promises.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

void Gpu::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Render textures set a viewport of their own size, so the screen's has to be put back.
    glViewport(0, 0, Screen::Current().Size().x, Screen::Current().Size().y);
}

void Gpu::Clear(Color color) {
    // The target holds premultiplied colour: red 1, green 0.5 at alpha 0.5 is stored as 0.5, 0.25
    // and 0.5.
    glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::Draw(const DrawList& list) {
    if (list.Batches().empty()) return;
    // All batches share one upload, and each then draws its slice of the indices. After a batch of
    // 6, the next starts at index 6, which is byte 24.
    _indices.clear();
    for (const DrawList::Batch& batch : list.Batches())
        _indices.insert(_indices.end(), batch.Indices.begin(), batch.Indices.end());
    _flat.Upload(list.Vertices(), _indices);
    std::size_t first = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        Use(batch.Look);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.Indices.size()), GL_UNSIGNED_INT,
                       BufferOffset(first * sizeof(std::uint32_t)));
        first += batch.Indices.size();
    }
}

void Gpu::Copy(const std::shared_ptr<Texture>& source, const Rect& uv) {
    std::vector<DrawVertex> corners;
    for (const Vector2& corner : Rect{{0, 0}, {1, 1}}.Corners()) {
        corners.push_back({.Position = {2.f * corner - 1.f, 0, 1}, .Uv = uv.At(corner), .Tint = {255, 255, 255, 255}});
    }
    DrawList list;
    // Being opaque turns off both blending and premultiplying, so the texels arrive unchanged,
    // alpha included.
    list.Add({.Picture = source, .Opaque = true}, corners, std::array<std::uint32_t, 6>{0, 1, 2, 2, 3, 0});
    Draw(list);
}

Bitmap Gpu::ReadPixels(Vector2Int size) {
    Bitmap pixels(size.x, size.y);
    // Rows come bottom first. Four bytes a pixel satisfy OpenGL's default row alignment at any
    // width.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    return pixels;
}

Bitmap Gpu::ReadScreen() {
    BindScreen();
    return ReadPixels(Screen::Current().Size());
}

void Gpu::BeginDepth() {
    glEnable(GL_DEPTH_TEST);
    // Clearing depth obeys the depth mask, so writing is allowed just for that. Afterwards flat
    // pieces are tested against depth but leave none.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
}

void Gpu::EndDepth() {
    glDisable(GL_DEPTH_TEST);
}

void Gpu::Draw(const Solid& solid, const Matrix4& viewProjection, Quaternion viewRotation) {
    const SolidMaterial& look = *solid.Look;
    const GLuint program = UseProgram(kSolid | (look.Picture ? kPicture : 0u)).Name;
    const auto uniform = [&](const char* name) { return glGetUniformLocation(program, name); };
    if (look.Picture) look.Picture->Bind();

    const glm::mat3 axes(solid.ToWorld);
    const Matrix4 toClip = viewProjection * solid.ToWorld;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; the
    // conjugate then turns them into the camera's space.
    const glm::mat3 normalToView = glm::mat3_cast(glm::conjugate(viewRotation)) * glm::transpose(glm::inverse(axes));
    const float gloss = look.Shader == Shader::Standard ? 1 - look.Roughness : 0;
    glUniformMatrix4fv(uniform("toClip"), 1, GL_FALSE, &toClip[0][0]);
    glUniformMatrix3fv(uniform("normalToView"), 1, GL_FALSE, &normalToView[0][0]);
    glUniform4f(uniform("baseColor"), look.BaseColor.R, look.BaseColor.G, look.BaseColor.B, look.BaseColor.A);
    glUniform3f(uniform("glow"), look.Glow.r, look.Glow.g, look.Glow.b);
    // A roughness of 0.5 gives a gloss of 0.5, so highlights get strength 0.3 and sharpness 34.
    // Shaders other than `Standard` have no gloss and thus no highlight.
    glUniform3f(uniform("lighting"), look.Shader == Shader::Unlit ? 0 : 1, 0.6f * gloss, 4 + 120 * gloss * gloss);
    // Without `Blends` the least alpha is 1, so the texture's alpha serves only the cutoff, and
    // `solid.Alpha` can still fade the whole.
    glUniform3f(uniform("opacity"), look.AlphaCutoff, look.Blends ? 0 : 1, solid.Alpha);

    solid.IsSeeThrough() ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glDepthMask(!look.Blends);
    // A mirroring transform has a negative determinant and reverses the winding, so the front face
    // is swapped to keep culling the back.
    glFrontFace(glm::determinant(axes) < 0 ? GL_CCW : GL_CW);
    if (!look.DoubleSided) glEnable(GL_CULL_FACE);
    _solid.Upload(solid.Vertices, solid.Indices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(solid.Indices.size()), GL_UNSIGNED_INT, nullptr);
    // Flat draws set neither culling nor the depth mask, so both must be restored here.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

const Gpu::Program& Gpu::UseProgram(unsigned features) {
    auto known = _programs.find(features);
    if (known == _programs.end()) {
        // `Link` throws before anything is stored, so a refused program is tried again at its next
        // use.
        const GLuint name = Link(features);
        known = _programs.emplace(features, Program{name, glGetUniformLocation(name, "distanceScale")}).first;
    }
    glUseProgram(known->second.Name);
    return known->second;
}

void Gpu::Use(const Material& material) {
    const unsigned features = FeaturesOf(material);
    const Program& program = UseProgram(features);
    material.Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    if (material.Picture) material.Picture->Bind();
    if (features & kDistanceField) {
        // A 512 texel field with a range of 8 gives 64: texture coordinates times this count in
        // units of the field's full range.
        const Vector2 scale = Vector2(material.Picture->Size()) / material.DistanceRange;
        glUniform2f(program.DistanceScale, scale.x, scale.y);
    }
}

}  // namespace kestu::inline engine
