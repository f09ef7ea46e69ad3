#pragma once
// An image's triangles over its rectangle, by its type: the sprite stretched (simple, kept
// to its aspect when asked), its border kept at the edges and its middle stretched
// (sliced; borders that don't fit shrink together), repeated at its own size (tiled), or
// the part that its fill amount shows (filled: a bar growing right or up, or a wedge
// sweeping clockwise about a corner, the bottom's middle or the centre). One rectangle's
// unit is one sprite pixel.
#include "engine/ui/image.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

void BuildImageMesh(const Image& image, const Rect& rect, UiMesh& out);

}  // namespace engine
