/*
 * Finds the content folder and answers lookups by address from two maps: text added in memory, and
 * files found by walking the folder. The walk waits until a lookup misses memory, or until the
 * full list or the problems are asked for; ScanIfStale then fills files_ and problems_ together.
 * It starts both afresh when the number of registered kinds has changed and leaves memory_ alone.
 * A file put into the folder after a scan stays unseen until such a rescan.
 */
#include "engine/assets/content_catalogue.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/asset_kinds.hpp"

namespace engine {

std::filesystem::path ContentDirectory() {
    // A variable that is set but empty counts as unset. A set one is taken as it stands, whether
    // or not the folder exists.
    if (const char* env = std::getenv("GAME_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return CONTENT_FOLDER_NAME;
    // The executable's own folder first, then each folder above it: an installed game keeps
    // its content beside it, a build tree finds the one linked into it (or the checkout's).
    for (std::filesystem::path folder = executable.parent_path();; folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / CONTENT_FOLDER_NAME, ec))
            return folder / CONTENT_FOLDER_NAME;
        // The root is its own parent, so the climb ends there; without this test the loop would
        // never stop.
        if (folder == folder.parent_path()) break;
    }
    return executable.parent_path() / CONTENT_FOLDER_NAME;
}

ContentCatalogue::ContentCatalogue(std::filesystem::path directory) : directory_(std::move(directory)) {}

void ContentCatalogue::ScanIfStale() {
    if (scanned_ && scannedKinds_ == AssetKinds::All().size()) return;
    // Marked before the folder is looked at, so a missing folder is reported once and not tried
    // again at each lookup.
    scanned_ = true;
    scannedKinds_ = AssetKinds::All().size();
    files_.clear();
    problems_ = ContentProblems();
    std::error_code ec;
    if (!std::filesystem::is_directory(directory_, ec)) {
        problems_.Add(directory_.string(), "", "the content folder doesn't exist");
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(directory_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) paths.push_back(it->path());
    }
    if (ec) problems_.Add(directory_.string(), "", "the content folder can't be listed: " + ec.message());
    // Directory order is unspecified; sorting makes the same file win a shared address on every
    // machine.
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        std::string fileName = path.filename().string();
        const AssetKind* kind = AssetKinds::ForFile(fileName);
        if (!kind) continue;
        auto location = std::make_shared<AssetLocation>();
        // With the ending ".clip.json", "sounds/Shot.clip.json" gets the address "Shot" and keeps
        // its relative path as id, so two files named alike in different folders compete for one
        // address.
        location->address = fileName.substr(0, fileName.size() - kind->fileEnding.size());
        location->kind = kind->name;
        location->id = path.lexically_relative(directory_).generic_string();
        location->file = path;
        if (auto taken = files_.find(location->address); taken != files_.end()) {
            problems_.Add(location->id, "",
                          "the address '" + location->address + "' is taken by " + taken->second->id);
            continue;
        }
        files_.emplace(location->address, std::move(location));
    }
}

std::shared_ptr<const AssetLocation> ContentCatalogue::Locate(std::string_view address) {
    if (auto it = memory_.find(address); it != memory_.end()) return it->second;
    ScanIfStale();
    auto it = files_.find(address);
    return it == files_.end() ? nullptr : it->second;
}

// A second call with the same address replaces the location; whoever still holds the earlier one
// by shared pointer keeps it unchanged.
void ContentCatalogue::AddMemory(std::string address, std::string kind, std::string text) {
    auto location = std::make_shared<AssetLocation>();
    location->id = "memory:" + address;
    location->address = address;
    location->kind = std::move(kind);
    location->text = std::move(text);
    memory_[std::move(address)] = std::move(location);
}

std::vector<std::shared_ptr<const AssetLocation>> ContentCatalogue::All() {
    ScanIfStale();
    std::vector<std::shared_ptr<const AssetLocation>> all;
    for (const auto& [address, location] : memory_) all.push_back(location);
    std::vector<std::shared_ptr<const AssetLocation>> files;
    for (const auto& [address, location] : files_) files.push_back(location);
    // files_ is ordered by address, so the files are sorted again by id.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    all.insert(all.end(), files.begin(), files.end());
    return all;
}

// The reference is to the catalogue's own list, which a later rescan rewrites.
const ContentProblems& ContentCatalogue::problems() {
    ScanIfStale();
    return problems_;
}

}  // namespace engine
