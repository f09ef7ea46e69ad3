#pragma once
// One process's claim on a folder: an exclusive lock (flock) on a lock file inside it, held
// for the life of the object. The system drops it when the process ends, however it ends, so
// a crash never leaves the folder claimed.
#include <filesystem>
#include <string>

namespace engine::platform {

class FolderLock {
  public:
    enum class Outcome {
        Locked,         // this object holds the folder
        HeldElsewhere,  // another holder (another process) has it
        Unwritable,     // the folder or its lock file can't be made or opened for writing
    };

    static constexpr const char* LOCK_FILE_NAME = ".lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Makes the folder when it is missing, then takes the lock without waiting. Anything but
    // Locked says why in `error`. A held lock is released first.
    Outcome Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
    void Release();
    bool locked() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace engine::platform
