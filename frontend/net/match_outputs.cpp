// What the seen play and the agreed play of a network match show and sound.
#include "frontend/net/match_outputs.h"

#include "engine/sound_effects.h"
#include "frontend/net/match_checksum.h"

namespace korvane {

// Sorts the engine's view and effect calls of the two plays. The seen play draws and sounds at
// once when live, and when held back it only copies the last frame drawn. The agreed play keeps
// each frame's effects, its point sound and its points with the frame drawn, for the session to
// take.
bool IsPointSound(std::string_view name) {
  return name == sound::kPlayerPoint || name == sound::kComputerPoint;
}

void LiveOutput::BeginFrame(int64_t frame, bool live) {
  frame_ = frame;
  live_ = live;
  point_ = false;
}

void LiveOutput::ShowLoopLine(const std::string& text) {
  if (live_) view_.ShowLoopLine(text);
}

void LiveOutput::DrawFrame(const MatchState& state) {
  if (live_) {
    view_.DrawFrame(state);
    return;
  }
  // Options lie outside the rules' part, so they are copied apart to draw the held-back frame as
  // it was.
  CopyMatchFields(state, lastDrawn_);
  lastDrawn_.options = state.options;
}

void LiveOutput::PlayEffect(std::string_view name) {
  if (!live_ || IsPointSound(name)) return;
  // The serial recorded is the one PlayNow is about to give, so CutIfSounding can later stop this
  // very effect.
  heard_.push_back({frame_, std::string(name), nextSerial_});
  PlayNow(name);
}

void LiveOutput::PlayNow(std::string_view name) {
  sounding_ = nextSerial_++;
  effects_.PlayEffect(name);
}

void LiveOutput::CutIfSounding(uint64_t serial) {
  if (serial != sounding_) return;
  effects_.CutEffect();
  sounding_ = 0;
}

std::vector<HeardEffect> LiveOutput::TakeHeardUpTo(int64_t frame) {
  std::vector<HeardEffect> taken;
  while (!heard_.empty() && heard_.front().frame <= frame) {
    taken.push_back(std::move(heard_.front()));
    heard_.pop_front();
  }
  return taken;
}

void AgreedOutput::BeginFrame(int64_t frame) {
  frame_ = frame;
  effects_.clear();
  pointSound_.reset();
}

std::vector<AgreedPoint> AgreedOutput::TakePoints() {
  std::vector<AgreedPoint> taken = std::move(points_);
  points_.clear();
  return taken;
}

void AgreedOutput::ShowScoreLine(const std::string& text) {
  // The score line joins only a point flashed in this same frame; otherwise it is dropped.
  if (!points_.empty() && points_.back().frame == frame_) points_.back().scoreLine = text;
}

void AgreedOutput::DrawFrame(const MatchState& state) {
  CopyMatchFields(state, drawn_);
  drawn_.options = state.options;
}

void AgreedOutput::FlashPoint(const DepthFrame& frame, bool playerWon) {
  points_.push_back({frame_, drawn_, frame, playerWon, pointSound_, {}});
}

void AgreedOutput::PlayEffect(std::string_view name) {
  if (IsPointSound(name)) {
    pointSound_ = std::string(name);
  } else {
    effects_.emplace_back(name);
  }
}

}  // namespace korvane
