// The dialogs of hosting and joining a network match.
#include "frontend/window/versus_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frontend/net/host_address.h"
#include "frontend/net/match_code.h"

namespace korvane {

QStringList MachineAddresses(uint16_t port) {
  QStringList four;
  QStringList six;
  const QString suffix = QStringLiteral(":%1").arg(port);
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.isLoopback() || address.isLinkLocal()) continue;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
      four << address.toString() + suffix;
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
      six << QLatin1Char('[') + address.toString() + QLatin1Char(']') + suffix;
    }
  }
  // IPv4 comes first, and each family keeps the order the system lists it in.
  return four + six;
}

HostDialog::HostDialog(uint32_t code, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("hostDialog"));
  setWindowTitle(QStringLiteral("Host a network match"));
  auto* form = new QFormLayout;
  port_ = new QSpinBox(this);
  port_->setObjectName(QStringLiteral("hostPortBox"));
  // Every UDP port except 0.
  port_->setRange(1, 65535);
  port_->setValue(kDefaultNetPort);
  // The ampersand makes P the mnemonic that focuses the spin box.
  form->addRow(QStringLiteral("The other player joins this computer on UDP &port:"), port_);
  addresses_ = new QLabel(this);
  addresses_->setObjectName(QStringLiteral("hostAddressesLabel"));
  // Selectable, so the addresses can be copied and pasted to the other player.
  addresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(QStringLiteral("This computer's addresses:"), addresses_);
  auto* codeLabel = new QLabel(QString::fromStdString(MatchCodeText(code)), this);
  codeLabel->setObjectName(QStringLiteral("hostCodeLabel"));
  codeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont large = codeLabel->font();
  // Half as large again and bold, so the code stands out from the rest of the form.
  large.setPointSizeF(large.pointSizeF() * 1.5);
  large.setBold(true);
  codeLabel->setFont(large);
  form->addRow(QStringLiteral("Match code:"), codeLabel);
  auto* tell = new QLabel(
      QStringLiteral("Tell the other player one of the addresses and the match code: only a game "
                     "given this code can join."),
      this);
  tell->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Host"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Each port change rebuilds the address list, so the shown addresses carry the port that Port
  // returns.
  connect(port_, &QSpinBox::valueChanged, this, &HostDialog::ShowAddresses);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(tell);
  layout->addWidget(buttons);
  // setValue ran before this connection was made, so the list is filled once here for the default
  // port.
  ShowAddresses();
}

uint16_t HostDialog::Port() const {
  // The spin box's range of 1..65535 keeps this cast exact.
  return static_cast<uint16_t>(port_->value());
}

void HostDialog::ShowAddresses() {
  const QStringList addresses = MachineAddresses(Port());
  // An empty list means no usable address was found, for example when only loopback is up.
  addresses_->setText(addresses.isEmpty() ? QStringLiteral("none found (no network?)")
                                          : addresses.join(QLatin1Char('\n')));
}

JoinDialog::JoinDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("joinDialog"));
  setWindowTitle(QStringLiteral("Join a network match"));
  auto* form = new QFormLayout;
  where_ = new QLineEdit(this);
  where_->setObjectName(QStringLiteral("joinAddressEdit"));
  where_->setPlaceholderText(QStringLiteral("192.0.2.7 or [2001:db8::7]:41410"));
  form->addRow(QStringLiteral("The host's &address (and its port if not 41410):"), where_);
  code_ = new QLineEdit(this);
  code_->setObjectName(QStringLiteral("joinCodeEdit"));
  code_->setPlaceholderText(QStringLiteral("123 456"));
  form->addRow(QStringLiteral("The match &code the host shows:"), code_);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("joinProblemLabel"));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Join"));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(where_, &QLineEdit::textChanged, this, &JoinDialog::Check);
  connect(code_, &QLineEdit::textChanged, this, &JoinDialog::Check);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);
  // Runs once so the dialog opens with Join disabled, as both fields are empty.
  Check();
}

std::string JoinDialog::Where() const {
  // Trimmed, so stray spaces around a pasted address are dropped.
  return where_->text().trimmed().toStdString();
}

uint32_t JoinDialog::Code() const {
  // Gives 0 when the text does not read as a code; Check keeps Join disabled in that case.
  return ReadMatchCode(code_->text().toStdString()).value_or(0);
}

// Join is offered once both read: a place to join and a code of six digits.
void JoinDialog::Check() {
  QString problem;
  // An empty address is not reported, so a fresh dialog shows no message; Join still stays
  // disabled below.
  if (!where_->text().trimmed().isEmpty()) {
    const HostAddressRead read = ReadHostAddress(Where());
    // The address reader's own error text is shown as it is.
    if (!read.address) problem = QString::fromStdString(read.error);
  }
  // Only one problem is shown at a time: the code is checked only once the address reads, and an
  // empty code is not yet an error.
  if (problem.isEmpty() && !code_->text().trimmed().isEmpty() &&
      !ReadMatchCode(code_->text().toStdString())) {
    problem = QStringLiteral("The match code is six digits, as the host shows it.");
  }
  problem_->setText(problem);
  // Ready needs both fields filled and readable, not just an empty message, because empty fields
  // also leave the message blank.
  const bool ready = problem.isEmpty() && !where_->text().trimmed().isEmpty() &&
                     ReadMatchCode(code_->text().toStdString()).has_value();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(ready);
}

}  // namespace korvane
