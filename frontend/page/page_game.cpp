// The page's presenter of the game.
#include "frontend/page/page_game.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "frontend/options/options_file.h"
#include "frontend/replay/replay_text.h"

namespace korvane {

namespace {

// Used only when no banner picture is given: the banner is then a blank surface of this size.
constexpr int kBannerWidth = 620;
constexpr int kBannerHeight = 148;

PixelSurface BannerSurface(Picture picture) {
  if (picture.Empty()) return PixelSurface(kBannerWidth, kBannerHeight);
  return PixelSurface(std::move(picture));
}

}  // namespace

// The view hears of a change only when the disk reports success. Replace and Remove pass no line,
// and the status is returned as the disk gave it.
FileStatus PageGame::KeptFiles::Changed(FileStatus status, FileChange change,
                                        const std::filesystem::path& file, std::string_view line) {
  if (status.Ok()) view_.FileChanged(change, file, line);
  return status;
}

FileStatus PageGame::KeptFiles::Replace(const std::filesystem::path& file,
                                        std::string_view content) {
  return Changed(disk_.Replace(file, content), FileChange::Replaced, file);
}

FileStatus PageGame::KeptFiles::AppendLine(const std::filesystem::path& file,
                                           std::string_view line) {
  return Changed(disk_.AppendLine(file, line), FileChange::LineAdded, file, line);
}

// Making a folder is passed through without telling the view.
FileStatus PageGame::KeptFiles::MakeFolder(const std::filesystem::path& folder) {
  return disk_.MakeFolder(folder);
}

FileStatus PageGame::KeptFiles::Remove(const std::filesystem::path& file) {
  return Changed(disk_.Remove(file), FileChange::Removed, file);
}

// bannerChange_ starts as the whole banner, so the first TakeBannerChange hands over all of it.
PageGame::PageGame(CourtPictures pictures, Picture banner, const PageServices& services,
                   PageFolders folders, uint64_t seed)
    : view_(services.view),
      keysWithPointer_(keys_.Player(), pointer_, state_.player),
      court_(pictures),
      banner_(BannerSurface(std::move(banner))),
      bannerChange_(Box{0, 0, banner_.Width(), banner_.Height()}),
      random_(seed),
      files_(services.view),
      optionsFile_(folders.config / std::string(kOptionsFileName)) {
  // The title ball's sheet is taken from the pictures by its size. If it is empty, titleBallSheet_
  // stays null and DrawTitleBall draws nothing.
  Picture& titleSheet =
      pictures.ballSheets[static_cast<size_t>(kTitleBallSize - kSmallestBallSheet)];
  if (!titleSheet.Empty()) titleBallSheet_ = std::make_unique<PixelSurface>(std::move(titleSheet));
  pointer_.OnSteeringChanged([this](bool steering) { view_.ShowSteering(steering); });
  // The config folder is made before the core exists, so options can be stored there. Its status
  // is not checked.
  files_.MakeFolder(folders.config);
  GameServices gameServices{random_,
                            keysWithPointer_,
                            services.effects,
                            clock_,
                            services.music,
                            services.desktop,
                            files_,
                            work_,
                            [this](std::string_view purpose, std::function<void()> callback) {
                              // Every timer the core asks for comes through MakeTimer, so Advance
                              // runs it on the page's clock.
                              return MakeTimer(purpose, std::move(callback));
                            },
                            {},
                            std::move(folders.program),
                            std::move(folders.config),
                            std::move(folders.records),
                            "",
                            {},
                            &random_,
                            true,
                            &keys_.SecondPlayer()};
  core_ = std::make_unique<GameCore>(state_, std::move(gameServices),
                                     static_cast<GamePresenter&>(*this));
}

// core_ goes first, before the members it was handed references to, whatever order they are
// declared in.
PageGame::~PageGame() {
  core_.reset();
}

// The core owns the timer, while timers_ keeps only a raw pointer to it. A later timer with the
// purpose "pass" replaces passTimer_.
std::unique_ptr<OneShotTimer> PageGame::MakeTimer(std::string_view purpose,
                                                  std::function<void()> callback) {
  auto timer = std::make_unique<PageTimer>(clock_, std::move(callback));
  timers_.push_back(timer.get());
  if (purpose == "pass") passTimer_ = timer.get();
  return timer;
}

void PageGame::Start() {
  core_->Start();
}

// The clock is set before anything runs, so the flash stages and the timers (in creation order)
// all see the same time.
void PageGame::Advance(double nowMs) {
  clock_.Set(nowMs);
  flash_.DrawDue(court_, nowMs);
  for (PageTimer* timer : timers_) timer->RunDue();
}

// Infinity when no flash stage is left and no timer is pending. Otherwise it is the earliest of
// the flash's next stage and the pending timers' due times.
double PageGame::NextDueMs() const {
  double next = flash_.Active() ? flash_.NextStageMs() : std::numeric_limits<double>::infinity();
  for (const PageTimer* timer : timers_) {
    if (timer->Pending()) next = std::min(next, timer->DueAt());
  }
  return next;
}

// The screen spot is kept so ShowMenus can start steering from where the pointer rests.
void PageGame::PointerAt(CourtPoint court, ScreenSpot screen) {
  pointerSpot_ = screen;
  pointer_.PointerAt(court, screen);
}

void PageGame::FileChangedElsewhere(const std::filesystem::path& file) {
  if (file == optionsFile_) {
    core_->AdoptStoredOptions();
  } else if (file == core_->Folders().history) {
    core_->ReloadRecords();
  }
}

// Releasing every key and the pointer keeps nothing held while the page is away. Only a running,
// unpaused game that is not being watched is paused.
void PageGame::PageHidden() {
  keys_.ReleaseAll();
  pointer_.ReleaseAll();
  if (Running() && !Paused() && !core_->Watching()) core_->TogglePause();
  core_->SaveOptions();
}

// On failure `error` gets the records' message and the text is empty. Otherwise `error` is left
// untouched.
std::string PageGame::LastReplayText(std::string& error) const {
  const MatchRecords::LastMatch last = core_->Records().FindLastMatch();
  if (!last.replay) {
    error = last.error;
    return {};
  }
  return WriteReplayText(*last.replay);
}

// Hands over the pending change and leaves none behind.
std::optional<Box> PageGame::TakeBannerChange() {
  return std::exchange(bannerChange_, std::nullopt);
}

// Changes grow into one bounding box: {0,0,10,10} then {5,5,20,20} gives {0,0,20,20}.
void PageGame::NoteBannerChange(const Box& box) {
  if (!bannerChange_) {
    bannerChange_ = box;
    return;
  }
  Box& change = *bannerChange_;
  change = {std::min(change.left, box.left), std::min(change.top, box.top),
            std::max(change.right, box.right), std::max(change.bottom, box.bottom)};
}

// The court shows from the start of a match or a replay, whole, and the frames are counted afresh.
void PageGame::ShowTitleScreen(bool shown) {
  titleShown_ = shown;
  if (!shown) {
    framesPlayed_ = 0;
    court_.ShowWhole();
  }
  view_.ShowTitleScreen(shown);
}

void PageGame::ShowPanelChoices(const PanelSettings& choices) {
  panel_ = choices;
  view_.ShowPanelChoices(choices);
}

// A match the pointer may steer starts it from where the pointer rests. Two people beside each
// other share the pads: one pad is the second person's.
void PageGame::ShowMenus(const MenuState& menus) {
  keys_.ShareByTwo(menus.versusBeside);
  const bool steerable = menus.PointerMaySteer();
  if (steerable != pointer_.MatchRunning()) pointer_.SetMatchRunning(steerable, pointerSpot_);
  view_.ShowMenus(menus);
}

void PageGame::ShowStatusLine(const std::string& text) {
  view_.ShowText(PageText::StatusLine, text);
}

void PageGame::ShowScoreLine(const std::string& text) {
  view_.ShowText(PageText::ScoreLine, text);
}

void PageGame::ShowLoopLine(const std::string& text) {
  view_.ShowText(PageText::LoopLine, text);
}

// Notices are joined by two spaces: {"a","b"} gives "a  b", and no notices give empty text.
void PageGame::ShowNotice(const std::vector<std::string>& notices) {
  std::string text;
  for (const std::string& notice : notices) {
    if (!text.empty()) text.append("  ");
    text.append(notice);
  }
  view_.ShowText(PageText::Notice, text);
}

// The page cannot wait for a box: the game holds its loops until the page says it was closed.
bool PageGame::ShowMessage(const Message& message) {
  view_.ShowMessage(message);
  return false;
}

// Only the ball is ever drawn over the banner picture: clearing changes where it was.
void PageGame::ClearTitle() {
  // The ball's last box is noted once and then forgotten, so a second clear notes nothing.
  banner_.ClearToBackground();
  if (titleBallBox_) NoteBannerChange(*std::exchange(titleBallBox_, std::nullopt));
}

void PageGame::DrawTitleBall(const TitleBall& ball) {
  // The sheet's left square is ANDed in as a mask, then the square beside it is XORed over it.
  if (titleBallSheet_ == nullptr) return;
  banner_.BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *titleBallSheet_, 0, 0,
                 RasterOp::SrcAnd);
  banner_.BitBlt(ball.x, ball.y, kTitleBallSize, kTitleBallSize, *titleBallSheet_, kTitleBallSize,
                 0, RasterOp::SrcInvert);
  titleBallBox_ = Box{ball.x, ball.y, ball.x + kTitleBallSize, ball.y + kTitleBallSize};
  NoteBannerChange(*titleBallBox_);
}

// framesPlayed_ counts the frames since the title screen was last hidden.
void PageGame::DrawFrame(const MatchState& state) {
  court_.DrawFrame(state);
  ++framesPlayed_;
}

// The page cannot wait inside a pass: the flash's stages are drawn as the clock reaches them, and
// the next pass counts its delay from the flash's end, as after the window's wait.
void PageGame::FlashPoint(const DepthFrame& frame, bool playerWon) {
  // With no pass timer there is no call time to count from, and the flash is not shown.
  if (passTimer_ == nullptr) return;
  // If the pass was due at 2000, the flash counts from 2000 and the next pass's delay from 2000
  // plus kDurationMs.
  flash_.Begin(court_, frame, playerWon, passTimer_->CallTime());
  passTimer_->AddToCallTime(PageFlash::kDurationMs);
}

// The court shows the bare picture while paused; the view is told as well.
void PageGame::ShowPaused(bool paused) {
  court_.ShowPaused(paused);
  view_.ShowPaused(paused);
}

}  // namespace korvane
