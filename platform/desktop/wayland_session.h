// Settings for Qt made before the application object exists, for a native Wayland session.
#pragma once

namespace korvane {

// Under a Wayland compositor that draws the window frames itself (it offers the xdg-decoration
// protocol: sway, KDE and other wlroots-based desktops), tells Qt not to draw frames of its own.
// Qt 6.4 starts its OpenGL integration (EGL, with Mesa's driver and LLVM behind it) only to
// decide whether it could draw frames, which doubles the game's memory although the game draws
// nothing with OpenGL. Leaves everything as it is when Qt is told to use another platform, when
// no compositor answers, when the compositor wants the frames drawn by the client, or when the
// player has set QT_WAYLAND_DISABLE_WINDOWDECORATION. Call before the QApplication is made.
// Returns whether it told Qt.
bool PrepareWaylandSession();

}  // namespace korvane
