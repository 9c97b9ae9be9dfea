#include <sys/prctl.h>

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

// The field's text, for the caller alone. QLineEdit keeps what was typed in
// its text and, a character at a time, in its undo history, and frees both
// without wiping them: the text is overwritten where it lies, then the
// history, by filling the emptied field with as many stand-ins and more, so
// that no text of it outlives the dialog here.
std::string TakeSecret(QLineEdit& field) {
  const QString text = field.text();  // shares the field's own buffer
  QByteArray utf8 = text.toUtf8();
  std::string secret(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  std::fill(utf8.begin(), utf8.end(), '\0');
  auto* const kept = const_cast<QChar*>(text.constData());
  std::fill(kept, kept + text.size(), QChar(u'*'));
  field.setText(QString());  // empties the history too, keeping its room
  field.insert(QString(4 * text.size() + 16, QChar(u'*')));
  field.setText(QString());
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
  // What the user types may be left in memory the libraries freed; from now
  // on the launcher writes no core and lets no other process of the user
  // read its memory.
  prctl(PR_SET_DUMPABLE, 0);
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
