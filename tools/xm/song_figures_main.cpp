// korvane-song-figures: plays each song of a Music folder through the game's music library at the
// default volume and prints its figures (length, tempo, key, loudness, size, loudness every ten
// seconds); writes each song's mono mix as a wave file for spectrograms. With --parts it also
// prints how loud each part (channel) is on its own, for balancing a mix.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <libopenmpt/libopenmpt_ext.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soundgen/wave_writer.h"
#include "tools/xm/arranger.h"
#include "tools/xm/song_render.h"
#include "tools/xm/songs.h"
#include "tools/xm/synth.h"

namespace {

// The sample rate for the full renders, the brightness measure and the wave files.
constexpr int32_t kRate = 44100;

// Gives "?" for a file whose name matches none of the built-in songs.
std::string KeyOf(const std::string& fileName) {
  for (const auto& song : korvane::xm::AllSongs()) {
    if (song.fileName == fileName) return song.key;
  }
  return "?";
}

std::string Format(const char* format, double value) {
  char text[32];
  // Output longer than the 32-byte buffer is cut short by snprintf.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string MinutesAndSeconds(double seconds) {
  // Rounds the total before splitting it, so 179.6 s prints as "3:00 (179.6 s)".
  const int whole = static_cast<int>(std::lround(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d (%.1f s)", whole / 60, whole % 60, seconds);
  return text;
}

std::vector<float> MonoMix(const std::vector<float>& stereo) {
  // The input is interleaved left/right pairs, and each pair is averaged; an odd trailing sample
  // is dropped.
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

// Each channel's RMS over the song when it plays alone, at the default volume.
std::string PartLoudness(const std::filesystem::path& path, double seconds) {
  static const char* const kNames[korvane::xm::kParts] = {
      "kick",   "snare",       "hats", "perc",  "bass",  "lead",  "lead echo",
      "answer", "answer echo", "arp",  "pad 1", "pad 2", "pad 3", "effects"};
  // The solos are rendered at a quarter of kRate.
  constexpr int32_t kPartRate = 11025;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream log;
  openmpt::module_ext module(file, log);
  auto* interactive =
      static_cast<openmpt::ext::interactive*>(module.get_interface(openmpt::ext::interactive_id));
  const int32_t channels = module.get_num_channels();
  std::string line = path.filename().string() + ", each part alone (dBFS):";
  // The buffer holds one pass of the song as interleaved stereo frames, and it is reused for every
  // solo.
  std::vector<float> block(static_cast<size_t>(seconds * kPartRate) * 2);
  for (int32_t solo = 0; solo < channels; ++solo) {
    // Mutes every channel except the one being measured.
    for (int32_t c = 0; c < channels; ++c) interactive->set_channel_mute_status(c, c != solo);
    module.set_position_seconds(0);
    // The render may return fewer frames than asked for, so only the frames it returns are
    // measured.
    const size_t frames = module.read_interleaved_stereo(kPartRate, block.size() / 2, block.data());
    // Applies kDefaultSongVolume as a fraction of 256 so that the solo levels sit at the default
    // playback volume.
    for (float& s : block) s *= static_cast<float>(korvane::xm::kDefaultSongVolume) / 256.0f;
    // Channels past the named parts are shown by number.
    const std::string name = solo < korvane::xm::kParts ? kNames[solo] : std::to_string(solo);
    line += " " + name +
            Format(" %.0f,",
                   korvane::xm::Decibels(korvane::xm::Rms(std::span(block.data(), frames * 2))));
  }
  return line;
}

// The share of each ten seconds' energy above 2 kHz, in percent: where the drums and the
// bright parts play and where they rest.
std::string Brightness(const std::vector<float>& mono) {
  // One filter serves every block, so its state carries over from one block to the next.
  korvane::xm::synth::Biquad highs(korvane::xm::synth::Biquad::Kind::HighPass, kRate);
  std::string line;
  const size_t block = 10 * static_cast<size_t>(kRate);
  // Only whole ten-second blocks are reported, so a shorter tail is left out.
  for (size_t start = 0; start + block <= mono.size(); start += block) {
    // The tiny starting energy keeps a silent block from dividing by zero.
    double all = 1e-12, high = 0.0;
    for (size_t i = start; i < start + block; ++i) {
      const double h = highs.Process(mono[i], 2000.0, 0.707);
      all += static_cast<double>(mono[i]) * mono[i];
      high += h * h;
    }
    line += Format(" %.0f", 100.0 * high / all);
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace korvane::xm;
  // --parts is accepted only as the third argument.
  const bool parts = argc == 4 && std::string(argv[3]) == "--parts";
  if (argc != 3 && !parts) {
    std::cerr << "usage: korvane-song-figures <music folder> <output folder> [--parts]\n";
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path output = argv[2];
  fs::create_directories(output);
  std::vector<fs::path> songs;
  // Only .xm files directly in the folder are read. They are sorted so that the rows come out in
  // path order.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".xm") songs.push_back(entry.path());
  }
  std::sort(songs.begin(), songs.end());

  // Table rows print as each song is measured. The other per-song lines are gathered in `sections`
  // and printed after the table, so the table stays in one piece.
  std::cout
      << "| song | length | tempo | key | RMS | peak | size |\n|---|---|---|---|---|---|---|\n";
  std::vector<std::string> sections;
  for (const auto& path : songs) {
    const auto facts = ReadSongFacts(path);
    if (!facts) {
      std::cerr << "cannot read " << path << "\n";
      return 1;
    }
    // A little past the end, to hear the seam as the song starts over.
    const auto played = RenderSong(path, kRate, kDefaultSongVolume, facts->secondsBeforeRepeat + 2);
    // The seam is counted in interleaved samples: 120 s gives 120 * 44100 * 2 = 10,584,000.
    const size_t seam = static_cast<size_t>(std::lround(facts->secondsBeforeRepeat * kRate)) * 2;
    // One pass of the song, without the extra two seconds, which the table, the brightness figures
    // and the wave file use.
    const std::vector<float> stereo(played.begin(), played.begin() + static_cast<long>(seam));
    const std::string name = path.filename().string();
    std::cout << "| " << name << " | " << MinutesAndSeconds(facts->secondsBeforeRepeat) << " | "
              << facts->tempo << " BPM | " << KeyOf(name) << " | "
              << Format("%.1f dBFS", Decibels(Rms(stereo))) << " | "
              << Format("%.1f dBFS", Decibels(Peak(stereo))) << " | "
              << Format("%.0f KB", static_cast<double>(fs::file_size(path)) / 1024.0) << " |\n";
    std::string line = name + ", RMS every 10 s (dBFS):";
    for (double rms : BlockRms(stereo, 10 * kRate)) line += Format(" %.0f", Decibels(rms));
    const std::span<const float> all(played);
    // Two channels times two seconds of samples.
    const size_t twoSeconds = 2 * 2 * kRate;
    const auto tenths = BlockRms(all, kRate / 10);
    double quietest = 1.0;
    // Slides a window of ten consecutive block RMS values and takes the root of their mean square.
    // With fewer than ten blocks, quietest stays at 1.0.
    for (size_t i = 0; i + 10 <= tenths.size(); ++i) {
      double sum = 0;
      for (size_t j = i; j < i + 10; ++j) sum += tenths[j] * tenths[j];
      quietest = std::min(quietest, std::sqrt(sum / 10));
    }
    // Needs the seam to lie at least two seconds into the render.
    line += Format("; the 2 s before the seam %.1f dBFS",
                   Decibels(Rms(all.subspan(seam - twoSeconds, twoSeconds))));
    line += Format(", after %.1f dBFS", Decibels(Rms(all.subspan(seam, twoSeconds))));
    line += Format("; quietest second %.1f dBFS", Decibels(quietest));
    sections.push_back(line);
    sections.push_back(name + ", energy above 2 kHz every 10 s (%):" + Brightness(MonoMix(stereo)));
    // The part loudness covers one pass of the song.
    if (parts) sections.push_back(PartLoudness(path, facts->secondsBeforeRepeat));
    if (!korvane::soundgen::WriteMonoWave(output / (path.stem().string() + ".wav"), MonoMix(stereo),
                                          kRate)) {
      std::cerr << "cannot write into " << output << "\n";
      return 1;
    }
  }
  std::cout << "\n";
  for (const auto& line : sections) std::cout << line << "\n";
  return 0;
}
