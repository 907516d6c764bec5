// Reading the game's small text files and writing them so that a failed write keeps the old file.
#include "platform/desktop/safe_file.h"

#include <QFile>
#include <QSaveFile>

namespace korvane {

namespace {

QString QtPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  QFile file(QtPath(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
  if (bytes.size() > static_cast<qsizetype>(limit)) return std::nullopt;
  return bytes.toStdString();
}

bool WriteFileSafely(const std::filesystem::path& path, std::string_view content) {
  QSaveFile file(QtPath(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(content.size());
  // commit() can report success after its buffered write failed (a full disk): flush first.
  if (file.write(content.data(), size) != size || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace korvane
