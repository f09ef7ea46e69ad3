/*
 * Holds the GLSL 3.30 sources as plain strings, in three vertex and fragment pairs: surfaces, sky
 * and UI. Within a pair, each `in` of the fragment shader must match an `out` of its vertex shader
 * by name and type, or the program does not link. The surface shader writes its switches as bare
 * numbers (1 to 32) and its light arrays as 16 long, so these must change together with
 * SurfaceFlag and MAX_POINT_LIGHTS in the header. The C++ compiler does not look inside the
 * strings, so a mistake in one shows only when the driver compiles it.
 */
#include "engine/render/gl/gl_shaders.hpp"

namespace engine::gl {

// Normals go through the inverse transpose of u_model so that they stay perpendicular under uneven
// scaling: a scale of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0). Their length is not restored
// here, since interpolation would change it again; the fragment shader normalizes. u_model must be
// invertible.
const char* const SURFACE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(transpose(inverse(u_model))) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Emission joins after the lighting, so it shows in the dark, but before saturation and fog, which
// act on it too. Dissolving with cutoff 0.3 and outline 0.1 drops noise 0.2, makes 0.35 glow and
// leaves 0.5 alone. Back faces flip their normal, so both sides are lit. A point light fades with
// the square of the remaining distance: 5 away with radius 10 gives 0.25. Linear fog from 10 to 50
// keeps 0.75 of the colour at distance 20; the exponential modes ignore the start and take density
// as 3 / end, so mode 2 keeps about 5% at the end.
const char* const SURFACE_FRAGMENT = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform int u_flags;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform bool u_textured;
uniform sampler2D u_texture;
uniform float u_saturation;
uniform float u_noiseCutoff;
uniform float u_noiseOutline;
uniform float u_opacity;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;  // the way the light travels
uniform vec3 u_lightColor;      // times its intensity; black without a light
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform int u_fogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start and end distance
uniform int u_pointLightCount;
uniform vec4 u_pointLights[16];       // position and radius
uniform vec4 u_pointLightColors[16];  // colour and intensity
out vec4 o_color;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
// Smooth value noise in 0..1: where a dissolving surface is eaten first.
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
    vec4 base = u_color * v_color;
    if (u_textured) {
        vec4 texel = texture(u_texture, v_uv);
        base *= (u_flags & 16) != 0 ? vec4(1.0, 1.0, 1.0, texel.r) : texel;
    }
    vec3 emission = u_emission;
    if ((u_flags & 2) != 0) {
        float n = Noise(v_world * 6.0);
        if (n < u_noiseCutoff) discard;
        if (n < u_noiseCutoff + u_noiseOutline) emission += vec3(1.0, 0.55, 0.15);
    }
    vec3 color = base.rgb;
    if ((u_flags & 8) == 0) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 ambient = n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
        vec3 light = ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
        for (int i = 0; i < u_pointLightCount; ++i) {
            vec3 toLight = u_pointLights[i].xyz - v_world;
            float radius = max(u_pointLights[i].w, 0.001);
            float fall = clamp(1.0 - length(toLight) / radius, 0.0, 1.0);
            light += u_pointLightColors[i].rgb * u_pointLightColors[i].a * fall * fall * max(dot(n, normalize(toLight)), 0.0);
        }
        color *= light;
    }
    color += emission;
    if ((u_flags & 1) != 0) color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, u_saturation);
    if (u_fogMode != 0) {
        float d = length(v_world - u_cameraPosition);
        float density = 3.0 / max(u_fogRange.y, 0.001);
        float keep = u_fogMode == 1 ? clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0)
                   : u_fogMode == 2 ? exp(-density * d)
                                    : exp(-(density * d) * (density * d));
        color = mix(u_fogColor, color, keep);
    }
    float alpha = base.a;
    if ((u_flags & 4) != 0) alpha *= u_opacity;
    if ((u_flags & 32) != 0) alpha *= 1.0 - smoothstep(0.5, 1.0, length(v_uv * 2.0 - 1.0));
    o_color = vec4(color, alpha);
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen. Its depth comes out as exactly 1, so with depth testing on it
// passes against a buffer cleared to 1 only if the comparison accepts equal values.
const char* const SKY_VERTEX = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    v_ndc = corner * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

// The view ray is the difference of the pixel's unprojected far and near points, so the camera's
// position cancels out and only its direction counts. Looking along +z reads the panorama's centre
// (0.5, 0.5), +x reads u = 0.75, and straight up reads v = 1. The clamp keeps rounding from
// handing asin a value just beyond 1. Without a texture the background colour is used and the
// overlay is ignored.
const char* const SKY_FRAGMENT = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform bool u_textured;
uniform sampler2D u_sky;
uniform vec4 u_overlay;
uniform vec4 u_background;
out vec4 o_color;
void main() {
    if (!u_textured) {
        o_color = u_background;
        return;
    }
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec4 near = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    // An equirectangular panorama around the camera.
    vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    o_color = texture(u_sky, uv) * u_overlay;
}
)";

// Maps 0..u_canvasSize to clip space -1..1: on a canvas 800 wide, x = 200 becomes -0.5. The y axis
// is not flipped, so y = 0 is the bottom edge of the target. Both canvas sizes must be non-zero.
const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_canvasSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_canvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With u_alphaTexture the red channel scales only the alpha, so text keeps its vertex colour: red
// 0.25 gives a quarter of the opacity. Without a texture the vertex colour is the result.
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform bool u_textured;
uniform bool u_alphaTexture;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 color = v_color;
    if (u_textured) {
        vec4 texel = texture(u_texture, v_uv);
        color *= u_alphaTexture ? vec4(1.0, 1.0, 1.0, texel.r) : texel;
    }
    o_color = color;
}
)";

}  // namespace engine::gl
