/*
 * Checks that replacing a file's text is all or nothing: the text goes to a temporary beside the
 * target, which is then renamed over it. Forked child processes play writers that die part way,
 * while the parent waits for them and reads what is left on disk. The last test covers how the
 * data directory is chosen from process-wide settings and environment variables.
 */
#include "engine/platform/files.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace {

using engine::platform::ReadAllText;
using engine::platform::WriteAllTextAtomic;
namespace fs = std::filesystem;

class FilesTest : public testing_support::EngineTest {
  protected:
    // Finds leftovers by name prefix in the target's own folder: for SaveData.json, whatever
    // starts with "SaveData.json.tmp-". The folder must exist, or the directory iterator throws.
    std::vector<fs::path> TemporariesOf(const fs::path& target) const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(target.parent_path())) {
            if (entry.path().filename().string().starts_with(target.filename().string() + ".tmp-")) {
                out.push_back(entry.path());
            }
        }
        return out;
    }
};

TEST_F(FilesTest, CrashBetweenWriteAndRenameKeepsTheOldFileWhole) {
    fs::path target = dataDir_ / "SaveData.json";
    ASSERT_TRUE(WriteAllTextAtomic(target, "{\"money\":10}"));
    const std::string next(100'000, 'x');

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The writer dies after the new text is flushed and before the rename.
        bool written = engine::platform::WriteTemporaryBeside(target, next).has_value();
        // _exit ends the child at once, without the exit handlers and stream flushing it inherited
        // from the test process. The exit code is how it tells the parent whether the temporary
        // was written.
        _exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadAllText(target), "{\"money\":10}");
    std::vector<fs::path> temporaries = TemporariesOf(target);
    // The dead writer could not tidy up, so its temporary stays, complete, next to the untouched
    // target.
    ASSERT_EQ(temporaries.size(), 1u);
    EXPECT_EQ(ReadAllText(temporaries[0]), next);

    // The next start writes over the target as usual.
    ASSERT_TRUE(WriteAllTextAtomic(target, "{\"money\":20}"));
    EXPECT_EQ(ReadAllText(target), "{\"money\":20}");
}

TEST_F(FilesTest, WriterKilledAtAnyMomentLeavesOneWholeVersion) {
    fs::path target = dataDir_ / "ItemSaveData.json";
    const std::string a(200'000, 'a');
    const std::string b(150'000, 'b');
    ASSERT_TRUE(WriteAllTextAtomic(target, a));
    // Twelve rounds with waits from 1 ms up to 19.7 ms (1000 + 11 x 1700 microseconds), so the
    // kill lands at different points of the write.
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves this loop; the kill ends it. The two texts differ in both
            // letter and length, so a cut or mixed file would equal neither.
            for (long i = 0;; ++i) WriteAllTextAtomic(target, i % 2 ? a : b);
        }
        usleep(static_cast<useconds_t>(1000 + round * 1700));
        kill(pid, SIGKILL);
        int status = 0;
        // Once the child is reaped no rename can still happen, so the read below sees a settled
        // file.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::optional<std::string> text = ReadAllText(target);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(*text == a || *text == b) << "round " << round << ": " << text->size() << " bytes";
    }
}

TEST_F(FilesTest, FailedReplaceReportsWhyAndLeavesNoTemporary) {
    // A folder with content stands where the file would go: the rename fails.
    fs::path blocked = dataDir_ / "Settings.json";
    fs::create_directories(blocked);
    ASSERT_TRUE(WriteAllTextAtomic(blocked / "kept", "old"));
    std::string error;
    EXPECT_FALSE(WriteAllTextAtomic(blocked, "new", &error));
    EXPECT_NE(error.find("can't replace"), std::string::npos) << error;
    // The search runs in the parent folder, where the temporary for the blocked name would have
    // been made.
    EXPECT_TRUE(TemporariesOf(blocked).empty());
    EXPECT_EQ(ReadAllText(blocked / "kept"), "old");
}

TEST_F(FilesTest, WriteCreatesMissingFoldersAndReadReportsMissingFiles) {
    fs::path target = dataDir_ / "a" / "b" / "file.json";
    ASSERT_TRUE(WriteAllTextAtomic(target, ""));
    // An empty file reads as an empty string, which differs from the empty optional a missing file
    // gives.
    EXPECT_EQ(ReadAllText(target), "");

    std::string error;
    EXPECT_FALSE(ReadAllText(dataDir_ / "absent.json", &error).has_value());
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
}

// The data directory: a set path, else GAME_DATA_DIR, else the user's data folder under
// the application identifier.
TEST_F(FilesTest, DataDirectoryResolution) {
    // For env and xdg a null pointer means the variable is unset, while "" means it is set but
    // empty.
    struct Case {
        const char* name;
        std::optional<fs::path> set;
        const char* env;
        const char* xdg;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"set path wins", fs::path("/set"), "/env", "/xdg", "/set"},
        {"environment next", std::nullopt, "/env", "/xdg", "/env"},
        {"empty environment ignored", std::nullopt, "", "/xdg", fs::path("/xdg") / "com.test.app"},
        {"user data folder", std::nullopt, nullptr, "/xdg", fs::path("/xdg") / "com.test.app"},
    };
    // Copies the value, since the pointer from getenv may go stale once the variable is changed.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    // The variables and the identifier belong to the whole process, so they are saved here and put
    // back after the loop. The loop uses EXPECT, which carries on after a failed case and so still
    // reaches the restoring lines.
    std::optional<std::string> oldEnv = keep("GAME_DATA_DIR");
    std::optional<std::string> oldXdg = keep("XDG_DATA_HOME");
    std::string oldId = engine::platform::ApplicationIdentifier();
    engine::platform::SetApplicationIdentifier("com.test.app");
    for (const Case& c : cases) {
        put("GAME_DATA_DIR", c.env);
        put("XDG_DATA_HOME", c.xdg);
        // Without the reset, the path set by the first case would still win in the second.
        engine::platform::ResetPersistentDataPath();
        if (c.set) engine::platform::SetPersistentDataPath(*c.set);
        EXPECT_EQ(engine::platform::PersistentDataPath(), c.expected) << c.name;
    }
    put("GAME_DATA_DIR", oldEnv ? oldEnv->c_str() : nullptr);
    put("XDG_DATA_HOME", oldXdg ? oldXdg->c_str() : nullptr);
    engine::platform::SetApplicationIdentifier(oldId);
}

}  // namespace
