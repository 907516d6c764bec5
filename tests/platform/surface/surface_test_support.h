// Helpers for the surface tests: reading pixels back as colours and small pictures as text, and an
// application object for the tests that draw text.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <map>
#include <memory>
#include <string>

#include "engine/drawing_surface.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/pixel_buffer.h"

namespace korvane::testing {

inline Colour ColourAt(const QImage& image, int x, int y) {
  return ColourOf(image.pixel(x, y));
}

inline Colour ColourAt(const ImageSurface& surface, int x, int y) {
  return ColourAt(surface.Image(), x, y);
}

// The surface as rows of characters, one per pixel, from a colour legend ('?' for others).
inline std::string AsText(const QImage& image, const std::map<Colour, char>& legend) {
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const auto found = legend.find(ColourAt(image, x, y));
      text += found == legend.end() ? '?' : found->second;
    }
    text += '\n';
  }
  return text;
}

// Joins rows into the form AsText gives.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string text;
  for (const char* row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

// For tests of the art generator, which draws text and so needs an application object (no
// screen): one for the suite, gone before the program's exit while Qt's own globals still live.
class WithGuiApplication : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "surface_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  static void TearDownTestSuite() { application_.reset(); }
  static inline std::unique_ptr<QGuiApplication> application_;
};

}  // namespace korvane::testing
