#pragma once
// Where the asset behind an address lives: a file under the content folder, or text held
// in memory (tests and tools). The same address always resolves to the same location.
#include <filesystem>
#include <string>

namespace engine {

struct AssetLocation {
    std::string address;
    std::string kind;  // the asset kind that loads it ("Record", "Template", "Scene", ...)
    // Unique and stable: the file's path inside the content folder, or "memory:" and the address.
    std::string id;
    std::filesystem::path file;  // empty for text in memory
    std::string text;            // the content of an in-memory location

    bool inMemory() const { return file.empty(); }
};

}  // namespace engine
