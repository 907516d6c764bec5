// frmMain's layout: every control with its place, size, stacking, start state, text and font.
//
// The layout's fonts are "MS Sans Serif" 8.25 pt and "Tahoma" 9.75 pt bold, which Linux does not
// have: DejaVu Sans (fonts-dejavu-core) stands in for both, at the same pixel sizes (11 and 13 px),
// so the fixed pixel layout keeps its proportions whatever the screen's resolution.
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "frontend/window/instant_button.h"
#include "frontend/window/main_window.h"

namespace korvane {

namespace {

constexpr int kDialogPixels = 11;  // 8.25 pt at 96 dots per inch
constexpr int kStatusPixels = 13;  // 9.75 pt at 96 dots per inch

// Bold is used for the captions of frames and buttons and for the statistics' headings; plain
// labels and options use the normal weight.
QFont DialogFont(bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kDialogPixels);
  font.setStretch(QFont::Condensed);  // DejaVu Sans Condensed: close to the narrow dialog font
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

QFont StatusFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kStatusPixels);
  font.setWeight(QFont::Bold);
  return font;
}

// Names the control and places it in its parent's pixel coordinates, then returns it with its own
// type so callers can go on configuring it.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(left, top, width, height);
  return control;
}

// Vertical centring is always added, so callers give only the horizontal alignment.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height, Qt::Alignment alignment, const QFont& font) {
  auto* label = Place(new QLabel(text, parent), name, left, top, width, height);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFont(font);
  return label;
}

// A sunken 1-px panel, the single border used by the status labels and the music warning.
void GiveSingleBorder(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);  // opaque, so the labels above the status line hide it
}

// Group box captions are bold. Child widgets inherit a parent's font unless given their own, which
// is why the labels, buttons and options each set one.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height) {
  auto* frame = Place(new QGroupBox(caption, parent), name, left, top, width, height);
  frame->setFont(DialogFont(true));
  return frame;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
  // Auto-default is off, so a button that takes the focus does not become the default one.
  auto* button = Place(new InstantButton(caption, parent), name, left, top, width, height);
  button->setFont(DialogFont(true));
  button->setAutoDefault(false);
  return button;
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption, int left,
                         int top, int width, int height) {
  auto* option = Place(new QRadioButton(caption, parent), name, left, top, width, height);
  option->setFont(DialogFont());
  return option;
}

QScrollBar* MakeScrollBar(QWidget* parent, const char* name, int left, int top, int minimum,
                          int maximum, int largeStep, int value) {
  // Every limit bar is horizontal and 288 by 17 px, differing only in place, range, large step and
  // value. The single step is 1, so an arrow moves the limit by one.
  auto* bar = Place(new QScrollBar(Qt::Horizontal, parent), name, left, top, 288, 17);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(largeStep);
  bar->setValue(value);
  return bar;
}

}  // namespace

void frmMain::BuildControls() {
  setWindowTitle(QStringLiteral("Korvane 1.1"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("frmMainClient"));
  // 640 by 500 is the 640x480 court plus the 20-px status strip beneath it.
  client->setFixedSize(640, 500);
  client->setFont(DialogFont());
  setCentralWidget(client);
  // With the central widget at a fixed size, SetFixedSize makes the window fit it and the menu
  // bar, so the window cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Created from the bottom of the stack upwards: a later sibling lies above an earlier one.
  lblStatus =
      MakeLabel(client, "lblStatus", QString(), 0, 480, 640, 20, Qt::AlignLeft, StatusFont());
  GiveSingleBorder(lblStatus);
  // lblGameStats (352 to 504) and lblLoop (504 to 640) are created after lblStatus and so lie over
  // its right part. Their filled backgrounds hide the scrolling text there.
  lblGameStats = MakeLabel(client, "lblGameStats", QStringLiteral("Scores: P0, C0"), 352, 480, 152,
                           20, Qt::AlignLeft, StatusFont());
  GiveSingleBorder(lblGameStats);
  lblLoop = MakeLabel(client, "lblLoop", QString(), 504, 480, 136, 20, Qt::AlignLeft, StatusFont());
  GiveSingleBorder(lblLoop);

  // Created under picMain and kept hidden, it only gives the buffer surface a box of its own.
  picBuffer = Place(new SurfaceBox(*bufferSurface_, client), "picBuffer", 0, 0, 640, 480);
  picBuffer->hide();

  picMain = Place(new SurfaceBox(viewSurface_, client), "picMain", 0, 0, 640, 480);
  // StrongFocus lets the court take keyboard focus by Tab or by click.
  picMain->setFocusPolicy(Qt::StrongFocus);
  // A child of picMain, centred on it: (640 − 320) / 2 = 160 and (480 − 64) / 2 = 208.
  imgPause = Place(new QLabel(picMain), "imgPause", 160, 208, 320, 64);
  imgPause->setPixmap(QPixmap::fromImage(pauseBanner_));
  imgPause->hide();

  // Created after picMain, so it covers the court. Its filled background hides the court while the
  // title and setup controls show.
  FrameMain = Place(new QFrame(client), "FrameMain", 0, 0, 640, 480);
  FrameMain->setAutoFillBackground(true);
  BuildSetupPanel(FrameMain);

  // One hidden box per ball sheet size, indexed from kSmallestBallSheet. A sheet of size s gets a
  // 2s by s box, two squares side by side.
  for (int size = kSmallestBallSheet; size <= kLargestBallSheet; ++size) {
    const auto index = static_cast<std::size_t>(size - kSmallestBallSheet);
    const QString name = QStringLiteral("picBall(%1)").arg(size);
    auto* box = new SurfaceBox(*ballSurfaces_[index], client);
    box->setObjectName(name);
    box->setGeometry(0, 0, 2 * size, size);
    box->hide();
    picBall[index] = box;
  }

  // Both timers are set to 100 ms but are neither started nor connected here.
  tmrStatus = new QTimer(this);
  tmrStatus->setObjectName(QStringLiteral("tmrStatus"));
  tmrStatus->setInterval(100);
  tmrTitle = new QTimer(this);
  tmrTitle->setObjectName(QStringLiteral("tmrTitle"));
  tmrTitle->setInterval(100);

  BuildMenus();
}

void frmMain::BuildSetupPanel(QWidget* frameMain) {
  const QString musicAdvice = QStringLiteral(
      "Music won't play. Try starting Korvane with Hz supported by your sound card, ie. "
      "\"Korvane.exe 22050\"");
  // Starts hidden, in the top strip above the title picture.
  lblMusic =
      MakeLabel(frameMain, "lblMusic", musicAdvice, 8, 0, 624, 17, Qt::AlignHCenter, DialogFont());
  GiveSingleBorder(lblMusic);
  lblMusic->hide();

  // The statistics frame starts at 344, exactly where Frame1 ends (168 + 176), so the two meet
  // edge to edge.
  Frame2 = MakeFrame(frameMain, "Frame2", QStringLiteral("End game statistics:"), 8, 344, 624, 128);
  BuildStatisticsPanel(Frame2);

  Frame1 = MakeFrame(frameMain, "Frame1", QStringLiteral("Start new game:"), 8, 168, 624, 176);
  Frame4 =
      MakeFrame(Frame1, "Frame4", QStringLiteral("Progressive scoring system:"), 8, 80, 608, 40);
  // Captions and lefts are indexed by the option number, so option i gets stepCaptions[i] at
  // stepLefts[i], each 145 px wide.
  const QString stepCaptions[] = {QStringLiteral("&0 (no progressive scoring)"),
                                  QStringLiteral("&1"), QStringLiteral("&2"), QStringLiteral("&3")};
  const int stepLefts[] = {8, 160, 304, 456};
  for (std::size_t i = 0; i < optPScoring.size(); ++i) {
    // The object name carries the index, as in "optPScoring(2)". It is turned into Latin-1 bytes
    // because Place takes a char pointer, and the array lives until after the call.
    const QByteArray name = QStringLiteral("optPScoring(%1)").arg(i).toLatin1();
    optPScoring[i] =
        MakeOption(Frame4, name.constData(), stepCaptions[i], stepLefts[i], 16, 145, 17);
  }
  // Step 0 starts checked. The options share Frame4 as parent, so radio auto-exclusivity makes
  // them one group.
  optPScoring[0]->setChecked(true);

  Frame3 = MakeFrame(Frame1, "Frame3", QStringLiteral("Game type:"), 8, 16, 608, 63);
  // The limit labels show the bars' starting values, 4000 and 150, as text; nothing here links the
  // labels to the bars.
  lblLLimit = MakeLabel(Frame3, "lblLLimit", QStringLiteral("4000"), 568, 16, 32, 17,
                        Qt::AlignRight, DialogFont());
  lblSLimit = MakeLabel(Frame3, "lblSLimit", QStringLiteral("150"), 264, 16, 32, 17, Qt::AlignRight,
                        DialogFont());
  // The loop limit runs from 1 to 12000 with a page step of 250 and starts at 4000. The score
  // limit runs from 1 to 600 with a page step of 50 and starts at 150.
  ScrollL = MakeScrollBar(Frame3, "ScrollL", 312, 32, 1, 12000, 250, 4000);
  ScrollS = MakeScrollBar(Frame3, "ScrollS", 8, 32, 1, 600, 50, 150);
  optLGame = MakeOption(Frame3, "optLGame", QStringLiteral("Loop game, loop limit (game loops):"),
                        312, 16, 256, 13);
  optSGame =
      MakeOption(Frame3, "optSGame", QStringLiteral("Score game, score limit:"), 8, 16, 256, 13);
  // The score game is the starting choice. optLGame and optSGame share Frame3, so they are
  // exclusive.
  optSGame->setChecked(true);

  // The Play button spans Frame1's width below one 17-px row. In that row, Save at 8 (200 wide),
  // Load at 208 (208 wide) and Defaults at 416 (200 wide) meet edge to edge up to 616.
  cmdPlay = MakeButton(Frame1, "cmdPlay", QStringLiteral("&Play!"), 8, 144, 608, 25);
  cmdPlay->setDefault(true);
  cmdDefaults =
      MakeButton(Frame1, "cmdDefaults", QStringLiteral("&Default settings"), 416, 128, 200, 17);
  cmdLoad = MakeButton(Frame1, "cmdLoad", QStringLiteral("&Load settings"), 208, 128, 208, 17);
  cmdSave = MakeButton(Frame1, "cmdSave", QStringLiteral("&Save settings"), 8, 128, 200, 17);

  // A 2-px sunken frame around the title surface, between the music strip and the setup frame.
  picTitle = Place(new SurfaceBox(*titleSurface_, frameMain), "picTitle", 8, 16, 624, 152);
  picTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picTitle->setLineWidth(2);
}

void frmMain::BuildStatisticsPanel(QGroupBox* frame2) {
  const Qt::Alignment centred = Qt::AlignHCenter;
  // Three 200-px columns at lefts 8, 208 and 416: player, then winner and time, then computer.
  // Each value sits 16 px under its heading.
  MakeLabel(frame2, "Label5", QStringLiteral("Time spent:"), 208, 80, 200, 17, centred,
            DialogFont(true));
  lblSpentTime =
      MakeLabel(frame2, "lblSpentTime", QString(), 208, 96, 200, 17, centred, DialogFont());
  lblCScore = MakeLabel(frame2, "lblCScore", QString(), 416, 64, 200, 17, centred, DialogFont());
  lblWinner = MakeLabel(frame2, "lblWinner", QString(), 208, 32, 200, 17, centred, DialogFont());
  lblPScore = MakeLabel(frame2, "lblPScore", QString(), 8, 64, 200, 17, centred, DialogFont());
  MakeLabel(frame2, "Label3", QStringLiteral("Computer:"), 416, 48, 200, 17, centred,
            DialogFont(true));
  MakeLabel(frame2, "Label2", QStringLiteral("Winner:"), 208, 16, 200, 17, centred,
            DialogFont(true));
  MakeLabel(frame2, "Label1", QStringLiteral("Player:"), 8, 48, 200, 17, centred, DialogFont(true));
  // Created last, so it lies over every label in the frame and hides them until it is taken away.
  shpDCross = Place(new HatchedCover(frame2), "shpDCross", 8, 16, 608, 104);
}

void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setFont(DialogFont());
  // Every item made here is checkable unless this is turned off afterwards, as for Stop and Quit.
  const auto makeItem = [this](QMenu* menu, const QString& name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    return item;
  };

  QMenu* game = bar->addMenu(QStringLiteral("&Game"));
  game->setObjectName(QStringLiteral("mnuGame"));
  mnuStop = makeItem(game, QStringLiteral("mnuStop"), QStringLiteral("&Stop"));
  mnuStop->setCheckable(false);
  mnuStop->setShortcut(Qt::Key_F4);
  // Stop and Pause start disabled, with F4 and F1 as their shortcuts.
  mnuStop->setEnabled(false);
  mnuPause = makeItem(game, QStringLiteral("mnuPause"), QStringLiteral("&Pause"));
  mnuPause->setShortcut(Qt::Key_F1);
  mnuPause->setEnabled(false);
  mnuQuit = makeItem(game, QStringLiteral("mnuQuit"), QStringLiteral("&Quit"));
  mnuQuit->setCheckable(false);

  QMenu* options = bar->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("mnuOptions"));
  QMenu* speed = options->addMenu(QStringLiteral("S&peed"));
  speed->setObjectName(QStringLiteral("mnuSpdMain"));
  // Speed items go into mnuSpd at their own number, 1 to 9, so index 0 is not filled here; volume
  // below uses 0 to 8.
  for (int index = 1; index <= 9; ++index) {
    QString caption = QStringLiteral("&%1").arg(index);
    if (index == 1) caption += QStringLiteral(" (Slow)");
    if (index == 5) caption += QStringLiteral(" (Default)");
    if (index == 9) caption += QStringLiteral(" (Fast)");
    mnuSpd[static_cast<std::size_t>(index)] =
        makeItem(speed, QStringLiteral("mnuSpd(%1)").arg(index), caption);
  }
  QMenu* volume = options->addMenu(QStringLiteral("Music &volume"));
  volume->setObjectName(QStringLiteral("mnuVolMain"));
  for (int index = 0; index <= 8; ++index) {
    QString caption = QStringLiteral("&%1").arg(index);
    if (index == 0) caption += QStringLiteral(" (Mute)");
    if (index == 4) caption += QStringLiteral(" (Default)");
    if (index == 8) caption += QStringLiteral(" (Loud)");
    mnuVol[static_cast<std::size_t>(index)] =
        makeItem(volume, QStringLiteral("mnuVol(%1)").arg(index), caption);
  }
  mnuSounds = makeItem(options, QStringLiteral("mnuSounds"), QStringLiteral("&Sounds"));
  mnuAssists =
      makeItem(options, QStringLiteral("mnuAssists"), QStringLiteral("In-game &assistants"));
  mnuHard = makeItem(options, QStringLiteral("mnuHard"), QStringLiteral("&Hard CPU"));

  // The song item is an action placed directly on the menu bar, not a menu.
  mnuSong = bar->addAction(QStringLiteral("&Random song"));
  mnuSong->setObjectName(QStringLiteral("mnuSong"));

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  // The Help items are made with addAction directly, so unlike the makeItem ones they are not
  // checkable.
  mnuAbout = help->addAction(QStringLiteral("&About..."));
  mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
  mnuManual = help->addAction(QStringLiteral("View &manual"));
  mnuManual->setObjectName(QStringLiteral("mnuManual"));
  mnuMail = help->addAction(QStringLiteral("&Email Brindle"));
  mnuMail->setObjectName(QStringLiteral("mnuMail"));
  mnuWeb = help->addAction(QStringLiteral("&Visit Brindle's HQ"));
  mnuWeb->setObjectName(QStringLiteral("mnuWeb"));
}

}  // namespace korvane
