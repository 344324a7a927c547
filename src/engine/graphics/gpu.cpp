#include "engine/graphics/gpu.h"

#include <array>
#include <cstddef>

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "engine/graphics/screen.h"
#include "engine/graphics/shaders.h"

namespace kestu::inline engine {
namespace {

enum Feature : unsigned { kPicture = 1, kPremultiply = 2, kDistanceField = 4, kBoxed = 8 };

unsigned FeaturesOf(const Material& material) {
    const unsigned box = material.Boxed ? kBoxed : 0u;
    if (!material.Picture) return box;
    if (material.DistanceRange > 0) return box | kDistanceField;
    const bool asItIs = material.Opaque || material.Picture->IsOpaque() || material.Picture->IsPremultiplied();
    return box | kPicture | (asItIs ? 0u : kPremultiply);
}

GLuint Link(unsigned features) {
    const std::string header = fmt::format(
        "#version 300 es\n#define PICTURE {}\n#define PREMULTIPLY {}\n#define DISTANCE_FIELD {}\n#define BOXED {}\n",
        features & kPicture, features & kPremultiply, features & kDistanceField, features & kBoxed);
    const GLuint program = glCreateProgram();
    std::string problems;
    std::array<char, 1024> log{};
    for (const auto& [stage, body] :
         {std::pair{GL_VERTEX_SHADER, shaders::kVertex}, {GL_FRAGMENT_SHADER, shaders::kFragment}}) {
        const GLuint shader = glCreateShader(stage);
        const std::array sources{header.c_str(), body};
        glShaderSource(shader, sources.size(), sources.data(), nullptr);
        glCompileShader(shader);
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        problems += log.data();
        glAttachShader(program, shader);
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

void DescribeVertices() {
    GLuint location = 0;
    const auto attribute = [&](int components, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, components, type, type != GL_FLOAT, sizeof(DrawVertex), BufferOffset(offset));
    };
    attribute(4, GL_FLOAT, offsetof(DrawVertex, Position));
    attribute(2, GL_FLOAT, offsetof(DrawVertex, Uv));
    attribute(4, GL_UNSIGNED_BYTE, offsetof(DrawVertex, Tint));
    attribute(2, GL_FLOAT, offsetof(DrawVertex, BoxPoint));
    attribute(2, GL_FLOAT, offsetof(DrawVertex, BoxHalfSize));
    attribute(3, GL_FLOAT, offsetof(DrawVertex, BoxEdge));
}

template <class T>
void Stream(GLenum buffer, std::span<const T> data) {
    glBufferData(buffer, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

}  // namespace

Gpu::~Gpu() {
    if (_vertexArray == 0) return;
    for (const auto& [features, program] : _programs) glDeleteProgram(program.Name);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

int Gpu::MaxTextureSide() const {
    GLint side = 2048;  // The least that OpenGL ES 3 promises.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

void Gpu::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Current().Size().x, Screen::Current().Size().y);
}

void Gpu::Clear(Color color) {
    glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::Draw(const DrawList& list) {
    if (list.Batches().empty()) return;
    Upload(list);
    std::size_t first = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        Use(batch.Look);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.Indices.size()), GL_UNSIGNED_INT,
                       BufferOffset(first * sizeof(std::uint32_t)));
        first += batch.Indices.size();
    }
}

void Gpu::Copy(const std::shared_ptr<Texture>& source) {
    std::vector<DrawVertex> corners;
    for (const Vector2& uv : Rect{{0, 0}, {1, 1}}.Corners()) {
        corners.push_back({.Position = {2.f * uv - 1.f, 0, 1}, .Uv = uv, .Tint = {255, 255, 255, 255}});
    }
    DrawList list;
    list.Add({.Picture = source, .Opaque = true}, corners, std::array<std::uint32_t, 6>{0, 1, 2, 2, 3, 0});
    Draw(list);
}

Bitmap Gpu::ReadPixels(Vector2Int size) {
    Bitmap pixels(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    return pixels;
}

Bitmap Gpu::ReadScreen() {
    BindScreen();
    return ReadPixels(Screen::Current().Size());
}

void Gpu::Upload(const DrawList& list) {
    if (_vertexArray == 0) {
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        DescribeVertices();
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DITHER);
    }
    _indices.clear();
    for (const DrawList::Batch& batch : list.Batches())
        _indices.insert(_indices.end(), batch.Indices.begin(), batch.Indices.end());
    Stream(GL_ARRAY_BUFFER, list.Vertices());
    Stream<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, _indices);
}

void Gpu::Use(const Material& material) {
    const unsigned features = FeaturesOf(material);
    auto known = _programs.find(features);
    if (known == _programs.end()) {
        const GLuint name = Link(features);
        known = _programs.emplace(features, Program{name, glGetUniformLocation(name, "distanceScale")}).first;
    }
    glUseProgram(known->second.Name);
    material.Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    if (material.Picture) material.Picture->Bind();
    if (features & kDistanceField) {
        const Vector2 scale = Vector2(material.Picture->Size()) / material.DistanceRange;
        glUniform2f(known->second.DistanceScale, scale.x, scale.y);
    }
}

}  // namespace kestu::inline engine
