// The Versus menu's dialogs: hosting a network match (the port, this computer's addresses and the
// match code to tell the other player) and joining one (the host's address and its code).
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace korvane {

// This computer's addresses as the other player would type them, with `port`: IPv4 first, then
// IPv6 in brackets; neither the loopback nor link-local ones.
QStringList MachineAddresses(uint16_t port);

class HostDialog final : public QDialog {
  Q_OBJECT

 public:
  HostDialog(uint32_t code, QWidget* parent);
  uint16_t Port() const;

 private:
  void ShowAddresses();

  QSpinBox* port_;
  QLabel* addresses_;
};

class JoinDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit JoinDialog(QWidget* parent);
  // Once accepted: the host's address (HOST[:PORT]) and its match code.
  std::string Where() const;
  uint32_t Code() const;

 private:
  void Check();

  QLineEdit* where_;
  QLineEdit* code_;
  QLabel* problem_;
  QDialogButtonBox* buttons_;
};

}  // namespace korvane
