// The texts the player reads around the match, each written once for both front ends: the
// window's title, the music warning, the setup panel's and the statistics' captions, the records'
// headings and the page's own lines and touch controls. The menus' and buttons' captions are the
// commands'.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/records/record_texts.h"
#include "frontend/replay/game_version.h"

namespace korvane {

enum class TextId : uint8_t {
  MusicWarning,
  PanelTitle,
  GameType,
  ScoreGame,
  LoopGame,
  ScoreLimit,
  LoopLimit,
  Scoring,
  StatisticsTitle,
  Winner,
  PlayerSide,
  ComputerSide,
  TimeSpent,
  PersonalBest,
  RecordsTitle,
  PersonalBests,
  RecentMatches,
  MatchColumn,
  ScoreColumn,
  FramesColumn,
  DateColumn,
  EndingColumn,
  TimeColumn,
  CloseRecords,
  NoMatchPlayedYet,
  MessageOk,
  SoundWaits,
  PageClosed,
  NewVersionReady,
  LinkWaitsForTheMatch,
  LinkCopied,
  CopyTheLink,
  LinkShareTitle,
  PadSoundWaits,
  ReplayWaits,
  SteeringPad,
  SteeringHint,
  TouchControls,
  TouchNarrow,
  TouchWiden,
  TouchBoost,
  TouchSmash,
};

struct TextRow {
  TextId id;
  std::string_view name;  // as the page finds it: "musicWarning"
  std::string_view text;
};

inline constexpr std::array<TextRow, 42> kTexts{{
    {TextId::MusicWarning, "musicWarning",
     "Music won't play. Try starting Korvane with Hz supported by your sound card, ie. "
     "\"Korvane.exe 22050\""},
    {TextId::PanelTitle, "panelTitle", "Start new game:"},
    {TextId::GameType, "gameType", "Game type:"},
    {TextId::ScoreGame, "scoreGame", "Score game, score limit:"},
    {TextId::LoopGame, "loopGame", "Loop game, loop limit (game loops):"},
    {TextId::ScoreLimit, "scoreLimit", "Score limit"},
    {TextId::LoopLimit, "loopLimit", "Loop limit"},
    {TextId::Scoring, "scoring", "Progressive scoring system:"},
    {TextId::StatisticsTitle, "statisticsTitle", "End game statistics:"},
    {TextId::Winner, "winner", "Winner:"},
    {TextId::PlayerSide, "playerSide", "Player:"},
    {TextId::ComputerSide, "computerSide", "Computer:"},
    {TextId::TimeSpent, "timeSpent", "Time spent:"},
    {TextId::PersonalBest, "personalBest", "New personal best!"},
    {TextId::RecordsTitle, "recordsTitle", "Korvane records"},
    {TextId::PersonalBests, "personalBests", "Personal bests"},
    {TextId::RecentMatches, "recentMatches", "Recent matches, newest first"},
    {TextId::MatchColumn, "matchColumn", "Match"},
    {TextId::ScoreColumn, "scoreColumn", "Score"},
    {TextId::FramesColumn, "framesColumn", "Frames"},
    {TextId::DateColumn, "dateColumn", "Date"},
    {TextId::EndingColumn, "endingColumn", "Ending"},
    {TextId::TimeColumn, "timeColumn", "Time"},
    {TextId::CloseRecords, "closeRecords", "&Close"},
    {TextId::NoMatchPlayedYet, "noMatchPlayedYet", kNoMatchPlayedYet},
    {TextId::MessageOk, "messageOk", "OK"},
    {TextId::SoundWaits, "soundWaits", "Sound starts with your first key, click or touch."},
    {TextId::PageClosed, "pageClosed", "Korvane has closed. Reload the page to play again."},
    {TextId::NewVersionReady, "newVersionReady",
     "A new version of Korvane is ready: it starts once every Korvane page and window has been "
     "closed."},
    {TextId::LinkWaitsForTheMatch, "linkWaitsForTheMatch",
     "The match link plays when this match ends."},
    {TextId::LinkCopied, "linkCopied",
     "A link to the last match is copied: whoever opens it watches the match."},
    {TextId::CopyTheLink, "copyTheLink", "Copy this link to the last match:"},
    {TextId::LinkShareTitle, "linkShareTitle", "A Korvane match"},
    // A browser does not count a pad's buttons as the gesture that lets a page sound.
    {TextId::PadSoundWaits, "padSoundWaits",
     "A pad is connected: sound starts with your first key, click or touch."},
    // "{}" stands for the name of the replay's file.
    {TextId::ReplayWaits, "replayWaits", "The replay {} plays once this match is over."},
    // The page's touch controls.
    {TextId::SteeringPad, "steeringPad", "Steering pad"},
    {TextId::SteeringHint, "steeringHint", "Slide to steer"},
    {TextId::TouchControls, "touchControls", "Touch controls"},
    {TextId::TouchNarrow, "touchNarrow", "Narrower"},
    {TextId::TouchWiden, "touchWiden", "Wider"},
    {TextId::TouchBoost, "touchBoost", "Boost"},
    {TextId::TouchSmash, "touchSmash", "Smash"},
}};

// The records' two lists, column by column.
inline constexpr std::array<TextId, 4> kBestsColumns{TextId::MatchColumn, TextId::ScoreColumn,
                                                     TextId::FramesColumn, TextId::DateColumn};
inline constexpr std::array<TextId, 5> kRecentColumns{TextId::DateColumn, TextId::MatchColumn,
                                                      TextId::ScoreColumn, TextId::EndingColumn,
                                                      TextId::TimeColumn};

// The progressive scoring steps' captions, step 0 first.
inline constexpr std::array<std::string_view, 4> kScoringStepCaptions{"&0 (no progressive scoring)",
                                                                      "&1", "&2", "&3"};

std::string_view TextOf(TextId id);

// "Korvane 1.1": the window's title, the page's, the About box's and the head of the status text.
inline std::string GameTitle() {
  std::string title = "Korvane ";
  title += kGameVersion;
  return title;
}

}  // namespace korvane
