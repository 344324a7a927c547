/*
 * Holds the GLSL bodies for two pipelines, flat pieces and lit solids. They lack a version line
 * and the feature macros, which `Link` puts in front. Both fragment shaders output premultiplied
 * colour, as the blend function expects.
 */
#pragma once

// One source for every material. Each combination of features is a program of its own, because a software renderer
// pays for both sides of every branch.

namespace kestu::inline engine::shaders {

// Positions arrive in clip space and pass straight through. A flat output takes its value from one
// vertex of the triangle, so tint and box measures should be equal on all three.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
layout(location = 3) in vec2 boxPoint;
layout(location = 4) in vec2 boxHalfSize;
layout(location = 5) in vec3 boxEdge;

out vec2 vUv;
flat out vec4 vTint;
out vec2 vBoxPoint;
flat out vec2 vBoxHalfSize;
flat out vec3 vBoxEdge;

void main() {
    gl_Position = position;
    vUv = uv;
    vTint = tint;
    vBoxPoint = boxPoint;
    vBoxHalfSize = boxHalfSize;
    vBoxEdge = boxEdge;
}
)";

// Scales the premultiplied tint by the picture and by coverage, alpha included. In a distance
// field, 128/255 is the outline and gets half coverage. For a box, `depth` is the distance inward
// from the edge: at the centre of half size 50 by 20 with radius 10 it is 20. A border of 2 turns
// that into -18, which clears the middle and leaves the ring.
constexpr const char* kFragment = R"(
precision highp float;

uniform sampler2D picture;
uniform vec2 distanceScale;  // The field's size in texels, over its range.

in vec2 vUv;
flat in vec4 vTint;
in vec2 vBoxPoint;
flat in vec2 vBoxHalfSize;
flat in vec3 vBoxEdge;

out vec4 color;

// How many pixels one unit of `point` spans on the screen.
float pixelsPerUnit(vec2 point) {
    vec2 dx = dFdx(point), dy = dFdy(point);
    return inversesqrt(0.5 * (dot(dx, dx) + dot(dy, dy)));
}

void main() {
    color = vTint;
#if PICTURE
    vec4 texel = texture(picture, vUv);
#if PREMULTIPLY
    texel.rgb *= texel.a;
#endif
    color *= texel;
#endif
#if DISTANCE_FIELD
    float inside = texture(picture, vUv).r - 128.0 / 255.0;
    // However small the glyph, the margin around it must come out clear.
    color *= clamp(0.5 + inside * max(pixelsPerUnit(vUv * distanceScale), 1.0), 0.0, 1.0);
#endif
#if BOXED
    float radius = vBoxEdge.x, border = vBoxEdge.y, softness = vBoxEdge.z;
    vec2 beyond = abs(vBoxPoint) - vBoxHalfSize + radius;
    float depth = radius - length(max(beyond, 0.0)) - min(max(beyond.x, beyond.y), 0.0);
    if (border > 0.0) depth = min(depth, border - depth);
    color *= smoothstep(-0.5, 0.5, depth * min(pixelsPerUnit(vBoxPoint), 1.0 / max(softness, 1e-6)));
#endif
}
)";

// Models are lit in the camera's space, so that they look well however they are held.
constexpr const char* kSolidVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 tint;

uniform mat4 toClip;
uniform mat3 normalToView;
uniform vec4 baseColor;

out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;

void main() {
    gl_Position = toClip * vec4(position, 1.0);
    vNormal = normalToView * normal;
    vUv = uv;
    vTint = tint * baseColor;
}
)";

// The camera looks along +z, so the light's negative z places it on the viewer's side. A normal
// with y 0 that faces away from it still gets sqrt(0.22), about 0.47. Back faces flip their
// normal, which lights double-sided surfaces from both sides. The cutoff tests the alpha before
// the least alpha raises it.
constexpr const char* kSolidFragment = R"(
precision highp float;

uniform sampler2D picture;
uniform vec3 glow;
uniform vec3 lighting;  // How much it counts, the strength of highlights, their sharpness.
uniform vec3 opacity;   // The cutoff, the least alpha, a factor on all.

in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;

out vec4 color;

const vec3 kToLight = normalize(vec3(-0.4, 0.6, -0.7));
const vec3 kHalfway = normalize(kToLight + vec3(0.0, 0.0, -1.0));

void main() {
    vec4 surface = vTint;
#if PICTURE
    surface *= texture(picture, vUv);
#endif
    if (surface.a < opacity.x) discard;

    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float light = sqrt(0.22 + 0.08 * normal.y + 0.8 * max(dot(normal, kToLight), 0.0));
    float highlight = lighting.y * pow(max(dot(normal, kHalfway), 0.0), lighting.z);
    vec3 lit = min(surface.rgb * mix(1.0, light, lighting.x) + highlight + glow, 1.0);
    color = vec4(lit, 1.0) * max(surface.a, opacity.y) * opacity.z;
}
)";

}  // namespace kestu::inline engine::shaders
