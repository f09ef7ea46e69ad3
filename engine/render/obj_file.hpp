#pragma once
// Wavefront OBJ meshes: positions, texture coordinates, normals and polygon faces (cut into
// fans), one triangle list whatever the groups and materials. OBJ files are right-handed
// with counter-clockwise fronts; x is mirrored into our left-handed space and each face's
// corners reversed, so the shape looks as authored with its fronts facing out. Without
// normals in the file, smooth ones are computed.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/mesh.hpp"

namespace engine {

// False, with `error` naming the line and the reason, on a malformed file; `mesh` is then
// untouched.
bool ParseObj(std::string_view text, Mesh& mesh, std::string& error);
// The same from a file; `error` names the file too.
bool ReadObjFile(const std::filesystem::path& path, Mesh& mesh, std::string& error);

}  // namespace engine
