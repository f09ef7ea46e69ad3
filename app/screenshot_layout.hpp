#pragma once
// Where the last frame drew the interface, beside its screenshot, so that a check of the
// picture finds a widget by its object path wherever the layout puts it.
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

// Writes `path` as JSON: the picture's size, then each image and text of the screen-space
// canvases in drawing order, with its object path from the root ("Root/Child/..."), its kind,
// the box around what it drew (left, top, width, height in the picture's pixels from the top
// left) and its colour (0 to 1, the canvas groups' alpha in its alpha). False, with the reason
// in `error`, when the file can't be written.
bool WriteScreenshotLayout(engine::Engine& engine, const std::filesystem::path& path, std::string& error);
