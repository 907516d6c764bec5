// The replay file: writing a Replay as text and reading it back with a clear message for a bad
// file. docs/replay-format.md describes the format.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/replay/replay.h"
#include "platform/file_store.h"

namespace korvane {

inline constexpr std::string_view kReplayMagic = "korvane-replay";
// The newest format version this game reads.
inline constexpr int kReplayFormatVersion = 3;

// The format a replay is written in: 3 when it keeps the generator as its seed or plays against a
// tour opponent; otherwise 1 for a match against the computer, which every game that reads replays
// takes, 2 for a match of two people.
int ReplayFormatOf(const Replay& replay);

// The letters the keys lines use for the keys of play, in PlayKey order.
inline constexpr std::string_view kKeyLetters = "LRUDBNWS";

std::string WriteReplayText(const Replay& replay);

// The shortest text that reads back as the same double: how draws are written.
std::string ExactNumber(double value);

// A replay, or a message saying what is wrong with the text (and on which line).
struct ReplayReadResult {
  std::optional<Replay> replay;
  std::string error;
};

ReplayReadResult ReadReplayText(std::string_view text);

// The replay in a file, or a message saying why it cannot be read: the file's trouble (missing,
// too big, unreadable and why) or what is wrong with its text. The message names the file as
// `shownAs` when given (the name the player knows a copy by), else by its path.
ReplayReadResult ReadReplayFile(const FileStore& files, const std::filesystem::path& file,
                                std::string_view shownAs = {});

}  // namespace korvane
