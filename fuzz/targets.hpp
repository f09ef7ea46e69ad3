#pragma once
// The fuzz targets: one function per reader of outside input, each taking any bytes as
// that reader's text. A libFuzzer executable per target (fuzz_main.cpp) and the corpus
// replay test call the same functions. A target returns 0; a fault in a reader shows as a
// crash, a sanitizer report or a broken promise checked here (std::abort).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

// Remote configuration: RemoteConfig::LoadText, then the game's typed read of every key.
int FuzzRemoteConfig(const std::uint8_t* data, std::size_t size);
// The shop's item text and the checkpoints' item list.
int FuzzShopItems(const std::uint8_t* data, std::size_t size);
// The designer's level texts, the one input as every level text.
int FuzzLevelTexts(const std::uint8_t* data, std::size_t size);
int FuzzMissionTexts(const std::uint8_t* data, std::size_t size);
// {"Items": [...]} collections of whole numbers, numbers, texts and lists.
int FuzzJsonCollection(const std::uint8_t* data, std::size_t size);
// ';'-separated gap texts at a range of levels.
int FuzzProgressionGaps(const std::uint8_t* data, std::size_t size);
// The three save records, read from text.
int FuzzSettingsSave(const std::uint8_t* data, std::size_t size);
int FuzzGameSave(const std::uint8_t* data, std::size_t size);
int FuzzItemSave(const std::uint8_t* data, std::size_t size);
// Content loaded from an in-memory catalogue. A record read without problems must write
// back, read back without problems and write back equal.
int FuzzContentRecord(const std::uint8_t* data, std::size_t size);
int FuzzContentTemplate(const std::uint8_t* data, std::size_t size);
int FuzzContentScene(const std::uint8_t* data, std::size_t size);
// Rich text runs.
int FuzzRichText(const std::uint8_t* data, std::size_t size);
// The SDK stand-in's script.
int FuzzSdkScript(const std::uint8_t* data, std::size_t size);
// The headless run's input script; a script refused adds no step.
int FuzzInputScript(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // also the folder of its corpus, fuzz/corpus/<name>
    int (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const Target> Targets();
// Null when no target has the name.
const Target* FindTarget(std::string_view name);

}  // namespace fuzz
