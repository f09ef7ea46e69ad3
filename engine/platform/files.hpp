#pragma once
// The persistent data directory and whole-file reads and writes. Writes are atomic:
// the text goes to a temporary file beside the target, is flushed to disk, and then
// renamed over the target, so a crash mid-write leaves either the old or the new file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

// Where the game keeps its save files. Set from --data-dir; else the GAME_DATA_DIR
// environment variable; else the user's data directory under the application identifier.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& path);
// Forgets a set path so the next read resolves it again (tests).
void ResetPersistentDataPath();

const std::string& ApplicationIdentifier();
void SetApplicationIdentifier(std::string identifier);

// The whole file, or nothing when it can't be read; `error` then says why.
std::optional<std::string> ReadAllText(const std::filesystem::path& path, std::string* error = nullptr);
// False when the file couldn't be written; the previous file, if any, is then untouched.
bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text,
                        std::string* error = nullptr);

// The two halves of WriteAllTextAtomic. The first leaves the text flushed to disk in a new
// file beside the target and changes nothing else; the second renames that file over the
// target and flushes the directory, so the rename itself survives a power loss.
std::optional<std::filesystem::path> WriteTemporaryBeside(const std::filesystem::path& path,
                                                          std::string_view text,
                                                          std::string* error = nullptr);
bool ReplaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path,
                          std::string* error = nullptr);

// Removes the temporaries of the file that writes left behind (a process killed between the
// two halves leaves one), and nothing else; the number removed. Call it only when no write
// to the file is under way.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace engine::platform
