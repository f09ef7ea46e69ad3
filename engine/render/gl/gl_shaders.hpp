#pragma once
// The GLSL sources of the desktop backend: one family for every scene surface (meshes,
// particles, trails and world-space UI), the sky, and the screen-space UI.
namespace engine::gl {

// Attributes: 0 position, 1 normal, 2 texture coordinates, 3 colour.
extern const char* const SURFACE_VERTEX;
extern const char* const SURFACE_FRAGMENT;
// A full-screen triangle at the far plane.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
// Attributes: 0 position in canvas pixels, 1 texture coordinates, 2 colour.
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

// The surface shader's switches, set from a material's keywords.
enum SurfaceFlag : int {
    SATURATION = 1,
    DISSOLVE = 2,
    OPACITY = 4,
    UNLIT = 8,           // particles, trails, lines and world-space UI: their colour as it is
    ALPHA_TEXTURE = 16,  // a font atlas: red is the coverage
    ROUND = 32,          // a particle's quad: a soft round spot
};

inline constexpr int MAX_POINT_LIGHTS = 16;

}  // namespace engine::gl
