// Replays every kept fuzz input (fuzz/corpus/<target>/) through its target, so an input that
// once crashed a reader keeps failing this test until the fault is mended, in every preset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/files.hpp"
#include "fuzz/targets.hpp"
#include "support/engine_fixture.hpp"

namespace {

const std::filesystem::path CORPUS = GAME_FUZZ_CORPUS_DIR;

std::vector<std::filesystem::path> Inputs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The fixture gives each target a temporary data directory, so the save records' paths
// point nowhere that matters.
using FuzzCorpus = testing_support::EngineTest;

TEST_F(FuzzCorpus, EveryTargetHasAFolderAndEveryFolderATarget) {
    for (const fuzz::Target& target : fuzz::Targets()) {
        std::filesystem::path folder = CORPUS / target.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_FALSE(Inputs(folder).empty()) << folder;
    }
    for (const auto& entry : std::filesystem::directory_iterator(CORPUS)) {
        EXPECT_NE(fuzz::FindTarget(entry.path().filename().string()), nullptr) << entry.path();
    }
}

TEST_F(FuzzCorpus, EveryKeptInputRunsThroughItsTarget) {
    for (const fuzz::Target& target : fuzz::Targets()) {
        for (const std::filesystem::path& file : Inputs(CORPUS / target.name)) {
            SCOPED_TRACE(file.string());
            std::optional<std::string> bytes = engine::platform::ReadAllText(file);
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), 0);
        }
    }
}

}  // namespace
