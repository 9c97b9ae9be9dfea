#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/controls.h"

namespace ui {

namespace {

// The field's text, for the caller alone: the copy made on the way is wiped
// and the field emptied, so that no text of it outlives the dialog here.
std::string TakeSecret(QLineEdit& field) {
  QByteArray utf8 = field.text().toUtf8();
  std::string secret(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  std::fill(utf8.begin(), utf8.end(), '\0');
  field.clear();
  return secret;
}

QLineEdit* AddField(QFormLayout& fields, const char* label_text, const char* accessible_name,
                    const char* object_name, const std::string& text) {
  auto* field = new QLineEdit(QString::fromStdString(text));
  field->setObjectName(object_name);
  field->setAccessibleName(QString::fromUtf8(accessible_name));
  auto* label = new QLabel(QString::fromUtf8(label_text));
  label->setBuddy(field);  // its access key moves the focus to the field
  fields.addRow(label, field);
  return field;
}

}  // namespace

bool AskForPassword(TForm* owner, const platform::PasswordRequest& request,
                    platform::PasswordAnswer& answer) {
  if (!owner) owner = Application->MainForm();
  QWidget* owner_window = owner ? &owner->impl().window : nullptr;
  QDialog dialog(owner_window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog.setWindowTitle(QString::fromStdString(Application->Title()));
  // A window does not take its owner's font by itself.
  if (owner_window) dialog.setFont(owner_window->font());
  // A screen reader reads the message as the dialog's text when it opens.
  const QString message = QString::fromStdString(request.message);
  dialog.setAccessibleDescription(message);

  auto* layout = new QVBoxLayout(&dialog);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a dialog frame: not resizable
  auto* message_label = new QLabel(message);
  message_label->setObjectName("message");
  message_label->setTextFormat(Qt::PlainText);
  message_label->setWordWrap(true);
  layout->addWidget(message_label);

  auto* fields = new QFormLayout;
  QLineEdit* user = AddField(*fields, "ユーザー名(&U):", "ユーザー名", "user", request.user);
  QLineEdit* domain = AddField(*fields, "ドメイン(&D):", "ドメイン", "domain", request.domain);
  QLineEdit* password = AddField(*fields, "パスワード(&P):", "パスワード", "password", "");
  password->setEchoMode(QLineEdit::Password);
  password->setMinimumWidth(password->fontMetrics().averageCharWidth() * 28);
  layout->addLayout(fields);

  QCheckBox* remember = nullptr;
  if (request.can_remember) {
    remember = new QCheckBox(QString::fromUtf8("パスワードを記憶する(&R)"));
    remember->setObjectName("remember");
    layout->addWidget(remember);
  }

  // OK is the default button: Enter in a field presses it.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);

  // The first field left to fill: the password once a user name is given.
  (request.user.empty() ? user : password)->setFocus(Qt::ActiveWindowFocusReason);

  const bool accepted = dialog.exec() == QDialog::Accepted;
  std::string secret = TakeSecret(*password);
  if (accepted) {
    answer.user = user->text().toStdString();
    answer.domain = domain->text().toStdString();
    answer.password.swap(secret);
    answer.remember = remember && remember->isChecked();
  }
  std::fill(secret.begin(), secret.end(), '\0');
  return accepted;
}

}  // namespace ui
