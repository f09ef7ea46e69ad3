#pragma once
// The checks of the headless game before it starts. Each failure is one logged error that
// names the folder.

// The content folder (engine::ContentDirectory) exists.
bool ContentFolderFound();
