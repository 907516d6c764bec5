// The DejaVu fonts the pictures are lettered with, loaded from their files.
#pragma once

#include <QFont>
#include <QString>

namespace korvane::art {

// A bold font of the family at 100 px, unhinted, loaded from its file in the fonts package when
// present so that the art is the same on every machine that has it.
QFont BoldDejaVu(const QString& family, const QString& fileName, bool italic);

}  // namespace korvane::art
