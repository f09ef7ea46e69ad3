/*
 * Finds and remembers the data directory, and reads and writes whole files. A write runs in two
 * halves: WriteTemporaryBeside puts the text under a temporary name, then ReplaceWithTemporary
 * moves it over the target. RemoveStaleTemporaries recognises leftovers by the same name pattern
 * the first half builds, so the two must change together. The directory and the identifier live in
 * one static state with no lock around it.
 */
#include "engine/platform/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/static_resets.hpp"

namespace engine::platform {

namespace {
struct PathState {
    // Empty until the path is set or first asked for. Once filled it stays, whatever happens to
    // the environment, until it is set again or reset.
    std::optional<std::filesystem::path> dataPath;
    std::string applicationIdentifier = "com.studio.runnershooter";
};
// The state is built on the first call, so static initialisers in other source files can use it
// whatever order they run in.
PathState& CurrentPathState() {
    static PathState state;
    return state;
}

// The data path and the application identifier.
[[maybe_unused]] const bool FILES_RESET_REGISTERED =
    StaticResets::Add("PersistentDataPath", [] { CurrentPathState() = PathState{}; });

// The first variable that is set and not empty wins. GAME_DATA_DIR is used as it stands, while the
// others get the identifier added: XDG_DATA_HOME=/data gives /data/com.studio.runnershooter by
// default.
std::filesystem::path DefaultDataPath() {
    if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / CurrentPathState().applicationIdentifier;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / CurrentPathState().applicationIdentifier;
    }
    // This overload throws when the system has no usable temporary directory.
    return std::filesystem::temp_directory_path() / CurrentPathState().applicationIdentifier;
}

std::string Describe(int err) {
    return std::strerror(err);
}

// A temporary is the target's name, this mark and a random decimal number.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// For the target "save.json", "save.json.tmp-123" matches, but "save.json.tmp-" and
// "save.json.tmp-12a" don't.
bool IsTemporaryOf(std::string_view name, const std::string& target) {
    const std::string prefix = target + std::string(TEMPORARY_MARK);
    // The length test also turns away a name with no digits after the mark, which all_of would
    // accept as an empty range.
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::filesystem::path PersistentDataPath() {
    PathState& s = CurrentPathState();
    if (!s.dataPath) s.dataPath = DefaultDataPath();
    return *s.dataPath;
}

void SetPersistentDataPath(const std::filesystem::path& path) {
    CurrentPathState().dataPath = path;
}
void ResetPersistentDataPath() {
    CurrentPathState().dataPath.reset();
}

const std::string& ApplicationIdentifier() {
    return CurrentPathState().applicationIdentifier;
}
// A data path that is already resolved keeps the old identifier, so set this before the first
// PersistentDataPath or reset the path afterwards.
void SetApplicationIdentifier(std::string identifier) {
    CurrentPathState().applicationIdentifier = std::move(identifier);
}

std::optional<std::string> ReadAllText(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "can't open " + path.string() + ": " + Describe(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, which is not tested, so it reads as an empty string
    // and not as an error.
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "can't read " + path.string();
        return std::nullopt;
    }
    return text.str();
}

bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    std::optional<std::filesystem::path> temp = WriteTemporaryBeside(path, text, error);
    // The second half runs only when the first gave a file, so error holds the reason of the half
    // that failed.
    return temp && ReplaceWithTemporary(*temp, path, error);
}

// The temporary shares the target's directory and so normally its filesystem, which a rename
// needs.
std::optional<std::filesystem::path> WriteTemporaryBeside(const std::filesystem::path& path,
                                                          std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return fail("can't create " + path.parent_path().string() + ": " + ec.message());
    }
    std::random_device rd;
    std::filesystem::path temp = path;
    // += adds to the file name without a separator, giving "save.json.tmp-123". The suffix must
    // stay all digits for IsTemporaryOf to find it.
    temp += std::string(TEMPORARY_MARK) + std::to_string(rd());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("can't create " + temp.string() + ": " + Describe(errno));
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than it was offered: with 10000 left and 4096 taken, the next
    // turn offers the remaining 5904. Empty text skips the loop and leaves an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            // Saved first, since close and remove can change errno.
            int err = errno;
            ::close(fd);
            std::filesystem::remove(temp, ec);
            return fail("can't write " + temp.string() + ": " + Describe(err));
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the target's
    // name on a file with missing contents.
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        std::filesystem::remove(temp, ec);
        return fail("can't flush " + temp.string() + ": " + Describe(err));
    }
    // Some filesystems report a delayed write error only here, so the file counts as written only
    // after a clean close.
    if (::close(fd) != 0) {
        int err = errno;
        std::filesystem::remove(temp, ec);
        return fail("can't close " + temp.string() + ": " + Describe(err));
    }
    return temp;
}

bool ReplaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path,
                          std::string* error) {
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        if (error) *error = "can't replace " + path.string() + ": " + ec.message();
        // The message is built first because this call reuses ec. The temporary is gone after a
        // failure, so a retry has to start from WriteTemporaryBeside.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // The new name is on disk only once the directory is; a failure here leaves the old or
    // the new file whole, never a mix, so it is not reported.
    std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::size_t RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path dir =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string target = path.filename().string();
    // Names are gathered first and removed afterwards, so the directory doesn't change while it is
    // being walked.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTemporaryOf(it->path().filename().string(), target))
            stale.push_back(it->path());
    }
    std::size_t removed = 0;
    for (const std::filesystem::path& file : stale) {
        // remove returns false for a file that is already gone or can't be deleted, so neither is
        // counted.
        if (std::filesystem::remove(file, ec)) ++removed;
    }
    return removed;
}

}  // namespace engine::platform
