/*
 * Claims a folder by opening its lock file and taking an flock on it without waiting. The open
 * descriptor is the whole claim: fd_ is -1 unless the lock is held, and a failed Acquire closes
 * what it opened and leaves nothing held, not even an earlier lock.
 */
#include "engine/platform/folder_lock.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine::platform {

FolderLock::~FolderLock() {
    Release();
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    Release();
    auto fail = [&](Outcome outcome, const std::string& why) {
        if (error) *error = why;
        return outcome;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(Outcome::Unwritable, "can't create " + folder.string() + ": " + ec.message());
    const std::filesystem::path file = folder / LOCK_FILE_NAME;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Outcome::Unwritable, "can't open " + file.string() + ": " + std::strerror(errno));
    // flock ties the lock to this one opening of the file, so a second FolderLock in the same
    // process is refused as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return fail(Outcome::HeldElsewhere, file.string() + " is locked by another process");
        return fail(Outcome::Unwritable, "can't lock " + file.string() + ": " + std::strerror(why));
    }
    // The lock file may be left from a run before the folder became read-only.
    if (::access(folder.c_str(), W_OK) != 0) {
        const int why = errno;
        ::close(fd);
        return fail(Outcome::Unwritable, "can't write to " + folder.string() + ": " + std::strerror(why));
    }
    // The object takes the descriptor only after the last check has passed.
    fd_ = fd;
    return Outcome::Locked;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace engine::platform
