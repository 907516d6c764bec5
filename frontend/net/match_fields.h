// The match state's fields sorted once into the rules' part, which both games of a network match
// must hold alike, and each game's own part. Every field is named here by a structured binding, so
// a field added to the state (or to a paddle, the ball, a box) stops the build until it is sorted.
#pragma once

#include <concepts>
#include <tuple>
#include <type_traits>

#include "engine/match_state.h"

namespace korvane {

// The rules' fields of `state` as references, in the order they are declared.
template <class State>
requires std::same_as<std::remove_const_t<State>, MatchState>
auto RulesFields(State& state) {
  auto& [player, cpu, ball, depthFrame, pointValue, scoreLimit, loopsLeft, progressiveStep, versus,
         opponent, farScoreLimit, gameOver,
         // Each game's own: the player's pause and quit, the clock, the music, the texts and the
         // options.
         paused, quitRequested, startTick, songHandle, songName, statusText, options,
         musicAvailable] = state;
  return std::tie(player, cpu, ball, depthFrame, pointValue, scoreLimit, loopsLeft, progressiveStep,
                  versus, opponent, farScoreLimit, gameOver);
}

namespace match_fields {

template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

template <class T>
requires Is<T, Box>
auto Members(T& box) {
  auto& [left, top, right, bottom] = box;
  return std::tie(left, top, right, bottom);
}

template <class T>
requires Is<T, ScreenPoint>
auto Members(T& point) {
  auto& [x, y] = point;
  return std::tie(x, y);
}

template <class T>
requires Is<T, DepthFrame>
auto Members(T& frame) {
  auto& [corner] = frame;
  return std::tie(corner[0], corner[1]);
}

template <class T>
requires Is<T, Ball>
auto Members(T& ball) {
  auto& [x, y, z, vx, vy, vz, spriteLeft, spriteTop, spriteSize] = ball;
  return std::tie(x, y, z, vx, vy, vz, spriteLeft, spriteTop, spriteSize);
}

template <class T>
requires Is<T, Paddle>
auto Members(T& paddle) {
  auto& [centerX, centerY, width, height, velX, velY, screenRect, smashBar, boostLamp, boostEnergy,
         smashCharge, score, scored, keyBoost, keySmash, keyLeft, keyRight, keyUp, keyDown,
         keyNarrow, keyWiden] = paddle;
  return std::tie(centerX, centerY, width, height, velX, velY, screenRect, smashBar, boostLamp,
                  boostEnergy, smashCharge, score, scored, keyBoost, keySmash, keyLeft, keyRight,
                  keyUp, keyDown, keyNarrow, keyWiden);
}

template <class Field, class Visit>
void ForEachNumber(Field& field, Visit& visit) {
  if constexpr (std::is_arithmetic_v<std::remove_const_t<Field>>) {
    visit(field);
  } else {
    std::apply([&visit](auto&... member) { (ForEachNumber(member, visit), ...); }, Members(field));
  }
}

}  // namespace match_fields

// Calls `visit` with every whole number and flag of the rules' part of `state`, paddles, ball and
// boxes taken apart, in the order they are declared.
template <class State, class Visit>
void ForEachRulesNumber(State& state, Visit&& visit) {
  std::apply([&visit](auto&... field) { (match_fields::ForEachNumber(field, visit), ...); },
             RulesFields(state));
}

}  // namespace korvane
