#pragma once
// The checks of the headless game before it starts. Each failure is one logged error that
// names the folder.
#include <string>

namespace engine::platform {
class FolderLock;
}

// The content folder (engine::ContentDirectory) exists.
bool ContentFolderFound();

// Claims the data folder for this run, so that a second game on it can't remove the first
// one's writes under way. False when another game holds it. A folder that can't be written
// is said once here and the run goes on without saving (game::Save::StopWriting).
bool ClaimDataFolder(engine::platform::FolderLock& lock);

// For the run's last line: empty, or that progress was not saved.
std::string UnsavedProgressNote();
