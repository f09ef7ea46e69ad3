#pragma once
// Maps addresses to locations: the files under the content folder whose names end as an
// asset kind's files do ("Pistol.record.json" is the record at "Pistol"), and text held in
// memory, which is asked first. Addresses are names, never paths: an address only ever
// finds a file the catalogue listed, so no address can reach outside the content folder.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_location.hpp"
#include "engine/reflect/content_problems.hpp"

namespace engine {

inline constexpr const char* CONTENT_FOLDER_NAME = "content";

// The content folder: the GAME_CONTENT_DIR environment variable, else the folder named
// CONTENT_FOLDER_NAME beside the running executable or above it, nearest first (else the
// one beside it, which doesn't exist).
std::filesystem::path ContentDirectory();

class ContentCatalogue {
  public:
    explicit ContentCatalogue(std::filesystem::path directory = ContentDirectory());

    const std::filesystem::path& directory() const { return directory_; }

    // Null when no location answers the address.
    std::shared_ptr<const AssetLocation> Locate(std::string_view address);
    // Content that is no file; it hides a file of the same address.
    void AddMemory(std::string address, std::string kind, std::string text);
    // In-memory locations, then files in path order.
    std::vector<std::shared_ptr<const AssetLocation>> All();
    // Two files of one address (the first in path order keeps it), and an unreadable folder.
    const ContentProblems& problems();

  private:
    void ScanIfStale();

    std::filesystem::path directory_;
    std::map<std::string, std::shared_ptr<const AssetLocation>, std::less<>> memory_;
    std::map<std::string, std::shared_ptr<const AssetLocation>, std::less<>> files_;
    ContentProblems problems_;
    std::size_t scannedKinds_ = 0;  // kinds known at the last scan; a kind added later rescans
    bool scanned_ = false;
};

}  // namespace engine
