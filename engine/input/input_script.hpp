#pragma once
// A text script of touches and key presses by frame, for headless runs that play screens and
// developer shortcuts end to end. One step a line, `FRAME VERB ARGUMENTS`; blank lines and
// text after `#` are ignored; frames count from 0, the run's first frame, and steps of one
// frame happen in the order written. Verbs:
//
//   FRAME press KEY             the key goes down, and up the frame after
//   FRAME down KEY              the key goes down (held until `up`)
//   FRAME up KEY
//   FRAME tap X Y               a finger lands at the pixel and lifts the frame after
//   FRAME touch FINGER X Y      the finger (a number naming it in the script) lands
//   FRAME move FINGER X Y
//   FRAME lift FINGER
//
// Pixels are the screen's, origin bottom left. Keys: A to Z, 0 to 9, Space, Return, Escape,
// Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
// UpArrow, DownArrow, LeftArrow, RightArrow.
//
//   # open the developer panel, then log the level's patterns
//   120 press T
//   130 press P
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key.hpp"
#include "engine/input/scripted_input.hpp"

namespace engine {

// The key of a name as scripts write it (the list above); nothing for any other word.
std::optional<Key> KeyNamed(std::string_view word);

// Adds the script's steps to the feed; false with the first problem ("line 3: ...") in
// error, and nothing added, when a line is not a step.
bool ReadInputScript(std::string_view text, ScriptedInput& feed, std::string* error = nullptr);
// The same from a file; a file that can't be read is an error.
bool LoadInputScript(const std::filesystem::path& path, ScriptedInput& feed, std::string* error = nullptr);

}  // namespace engine
