// The records window: recent matches, personal bests and the tour's bests, each with its replay.
#include "frontend/window/records_window.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frontend/presentation/commands.h"
#include "frontend/presentation/texts.h"
#include "frontend/records/personal_bests.h"
#include "frontend/records/record_texts.h"
#include "frontend/records/tour_bests.h"

namespace korvane {

namespace {

constexpr int kRecentShown = 100;
// The role under which each row's first cell keeps its replay path as a string. SelectedReplay
// reads the path back from there.
constexpr int kReplayRole = Qt::UserRole;

// Parses an ISO 8601 date and shows it in local time as "yyyy-MM-dd HH:mm". When Qt cannot parse
// the text, it is shown unchanged.
QString LocalDate(const std::string& isoDate) {
  const QDateTime when = QDateTime::fromString(QString::fromStdString(isoDate), Qt::ISODate);
  if (!when.isValid()) return QString::fromStdString(isoDate);
  return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// TextOf gives UTF-8 bytes as a string_view. The length is passed explicitly, so the text need not
// end in a null.
QString Text(TextId id) {
  const std::string_view text = TextOf(id);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives the header labels in the order of the column ids. MakeTable takes the table's column count
// from their number.
template <std::size_t n>
QStringList Headers(const std::array<TextId, n>& columns) {
  QStringList headers;
  for (const TextId column : columns) headers << Text(column);
  return headers;
}

// Makes a read-only table that starts with no rows and selects whole rows, one at a time. The
// vertical header is hidden and the last column stretches to the table's width.
QTableWidget* MakeTable(QWidget* parent, const char* name, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// One row: its cells, and the replay's file on the first of them (empty when it kept none).
void AddRow(QTableWidget* table, const QStringList& cells, const std::filesystem::path& replay) {
  // Each row is appended after the existing ones. The table takes ownership of every item created
  // here.
  const int row = table->rowCount();
  table->insertRow(row);
  for (int column = 0; column < cells.size(); ++column) {
    table->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  // An empty path is stored as an empty string, which SelectedReplay treats as no replay.
  table->item(row, 0)->setData(kReplayRole, QString::fromStdString(replay.string()));
}

}  // namespace

// records_ is a reference, so the MatchRecords must outlive the window.
RecordsWindow::RecordsWindow(const MatchRecords& records, QWidget* parent)
    : QDialog(parent), records_(records) {
  setObjectName(QStringLiteral("recordsWindow"));
  setWindowTitle(Text(TextId::RecordsTitle));
  resize(720, 520);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Text(TextId::PersonalBests), this));
  bests_ = MakeTable(this, "personalBests", Headers(kBestsColumns));
  layout->addWidget(bests_, 1);
  layout->addWidget(new QLabel(Text(TextId::RecentMatches), this));
  recent_ = MakeTable(this, "recentMatches", Headers(kRecentColumns));
  layout->addWidget(recent_, 2);
  // The Watch button's caption and object name come from the command table. It stays disabled
  // until a row with a replay is chosen while watching is allowed.
  const Command watch = Plain(CommandId::WatchReplay);
  watch_ = new QPushButton(Text(CaptionOf(watch)), this);
  watch_->setObjectName(Text(ObjectNameOf(watch)));
  watch_->setEnabled(false);
  auto* close = new QPushButton(Text(TextId::CloseRecords), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(watch_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // In both tables, a selection change goes through FollowSelection, and activating a row (for
  // example by double-click or Enter) asks to watch it.
  for (QTableWidget* table : {recent_, bests_}) {
    connect(table, &QTableWidget::itemSelectionChanged, this,
            [this, table] { FollowSelection(table); });
    connect(table, &QTableWidget::itemActivated, this, &RecordsWindow::WatchSelected);
  }
  connect(watch_, &QPushButton::clicked, this, &RecordsWindow::WatchSelected);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // Runs last, so the tables are filled only after the Watch button exists, since Refresh changes
  // its state.
  Refresh();
}

// Refilling drops every row and with it any selection. Clearing chosen_ and disabling Watch keeps
// a row that is gone from being watched.
void RecordsWindow::Refresh() {
  FillBests();
  FillRecent();
  watch_->setEnabled(false);
  chosen_ = nullptr;
}

void RecordsWindow::AllowWatching(bool allowed) {
  watchingAllowed_ = allowed;
  // The flag is stored, so FollowSelection applies it to later selections as well.
  watch_->setEnabled(allowed && !SelectedReplay().isEmpty());
}

// The replay file of the row chosen; empty when none is chosen or it kept no replay.
QString RecordsWindow::SelectedReplay() const {
  if (chosen_ == nullptr) return {};
  // With whole-row selection, selectedRows gives the one chosen row. The cell in its first column
  // carries the replay path.
  const auto rows = chosen_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return {};
  return chosen_->item(rows.front().row(), 0)->data(kReplayRole).toString();
}

void RecordsWindow::FillRecent() {
  recent_->setRowCount(0);
  const auto& history = records_.History();
  std::size_t shown = 0;
  // Newest first: walks the history from its end and stops after kRecentMatchesShown rows or when
  // the history runs out.
  for (auto match = history.rbegin(); match != history.rend() && shown < kRecentMatchesShown;
       ++match, ++shown) {
    AddRow(recent_,
           {LocalDate(match->date), Text(MatchKindText(*match)), Text(RecentScoreText(*match)),
            Text(EndingText(match->end)), Text(DurationText(match->seconds))},
           records_.ReplayFile(*match));
  }
  recent_->resizeColumnsToContents();
}

void RecordsWindow::FillBests() {
  bests_->setRowCount(0);
  // PersonalBests yields pairs of kind and best, and each pair becomes one row. The kind key
  // itself is not shown.
  for (const auto& [kind, best] : PersonalBests(records_.History())) {
    AddRow(bests_,
           {Text(MatchKindText(best)), Text(ScoreText(best)), QString::number(best.frames),
            LocalDate(best.date)},
           records_.ReplayFile(best));
  }
  // The tour's: its best tour, then the best level against each opponent.
  const TourBests tour = TourBestsOf(records_.History());
  // bestTour is optional, so no row is added while there is no best tour.
  if (tour.bestTour) {
    const MatchRecord& best = *tour.bestTour;
    AddRow(bests_,
           {Text(BestTourText(best)), Text(TourScoreText(best)), QString::number(best.frames),
            LocalDate(best.date)},
           records_.ReplayFile(best));
  }
  // One row per opponent. The score cell carries the ending text after a space.
  for (const auto& [opponent, best] : tour.byOpponent) {
    AddRow(bests_,
           {Text(MatchKindText(best)), Text(ScoreText(best) + " " + EndingText(best.end)),
            QString::number(best.frames), LocalDate(best.date)},
           records_.ReplayFile(best));
  }
  bests_->resizeColumnsToContents();
}

// One table's row chosen at a time: the other table lets go of its own.
void RecordsWindow::FollowSelection(QTableWidget* table) {
  const auto rows = table->selectionModel()->selectedRows();
  // An empty selection, for instance after the other table cleared it or rows were removed, leaves
  // chosen_ and the button as they were.
  if (rows.isEmpty()) return;
  chosen_ = table;
  QTableWidget* other = table == recent_ ? bests_ : recent_;
  // Blocks the other table's itemSelectionChanged while it clears, so FollowSelection is not run
  // again for that table. The signals come back when quiet goes out of scope.
  const QSignalBlocker quiet(other);
  other->clearSelection();
  watch_->setEnabled(watchingAllowed_ && !SelectedReplay().isEmpty());
}

void RecordsWindow::WatchSelected() {
  const QString replay = SelectedReplay();
  // Checked again here because itemActivated reaches this method without passing through the
  // button's enabled state.
  if (!watchingAllowed_ || replay.isEmpty()) return;
  emit watchRequested(std::filesystem::path(replay.toStdString()));
}

}  // namespace korvane
