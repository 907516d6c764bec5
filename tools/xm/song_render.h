// Plays a song file through the game's music library offline and measures what comes out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace korvane::xm {

// What the module player reads from a song file before playing it.
struct SongFacts {
  double secondsBeforeRepeat = 0;
  int32_t tempo = 0;  // beats per minute as the file starts (four rows a beat at speed 6)
  int32_t speed = 0;  // ticks per row
  int32_t channels = 0;
};

std::optional<SongFacts> ReadSongFacts(const std::filesystem::path& path);

// `seconds` of the song from its start, interleaved stereo at `rate`, played by the game's music
// library at `volume` (0..256, as the music menu sets it) and repeating at its end as in the game.
// Empty when the song does not load.
std::vector<float> RenderSong(const std::filesystem::path& path, int32_t rate, int32_t volume,
                              double seconds);

// The music volume the game starts with, 4 on the menu's 0..8: 4 * 4 * 4 out of 256.
inline constexpr int32_t kDefaultSongVolume = 64;

// Root mean square and peak over every sample of a block (both channels).
double Rms(std::span<const float> samples);
double Peak(std::span<const float> samples);
// 20 * log10(amplitude): decibels relative to full scale for a level in 0..1.
double Decibels(double amplitude);
// The RMS of each run of `frames` stereo frames; a shorter last run is left out.
std::vector<double> BlockRms(std::span<const float> stereo, size_t frames);

}  // namespace korvane::xm
