#pragma once
// The Qt widgets behind the class library's form, label and button, and the
// helpers they share; the layer's own sources and its tests reach them
// through impl().

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "ui/ui.h"

namespace ui::qt {

// application.cpp: whether the application is kept from Qt's GTK 3 theme,
// given the environment's XDG_CURRENT_DESKTOP, QT_QPA_PLATFORMTHEME,
// QT_QPA_PLATFORM and XDG_SESSION_TYPE.
bool KeepsQtFromGtkTheme(const QByteArray& current_desktop, const QByteArray& chosen_theme,
                         const QByteArray& platform, const QByteArray& session_type);
// x_settings.cpp: the integers and strings, by name, of an XSETTINGS
// property, as far as it is well formed; and taking what the launcher uses of
// GTK's settings from the desktop's XSETTINGS manager, where there is one.
std::map<QByteArray, QVariant> ParseXSettings(const QByteArray& property);
void TakeGtkSettings();
// display.cpp: from GuardDisplay, called before the Qt application is made,
// a start without a display ends with status 1 and one line on standard
// error instead of Qt's abort; from DisplayStarted, called once it is made,
// the display going away does the same instead of Qt's exit from inside the
// event loop.
void GuardDisplay();
void DisplayStarted();
// color.cpp: a layout colour as Qt paints it.
QColor NativeColor(const Color& color);
// font.cpp: a layout font as Qt finds it, a Windows face as the installed
// family that stands for it.
QFont NativeFont(const Font& font);
// screen.cpp: whether the program may place its windows (Wayland leaves
// that to the compositor), and where window goes for its frame to be centred
// on its screen, as far as the frame is known before the window is mapped.
bool CanPlaceWindows();
QPoint CentredOnScreen(const QWidget& window);
// message_box.cpp: whether a modal box keeps the user from widget's window.
bool BlockedByModalBox(const QWidget& widget);
// button.cpp: the application's style, which paints each PushButton's
// caption in its caption colour; set once the Qt application is made.
void InstallCaptionColourStyle();
// aside.cpp: held while the Qt application is torn down, and by a thread
// that posts to it.
std::mutex& ApplicationLifetime();
// form.cpp: whether widget's window is a form that ignores presses while busy.
bool FormBusy(const QWidget& widget);

// A caption as it reads: "&" marks the next character as an access key,
// "&&" stands for one "&", and a last "&" shows nothing.
inline QString WithoutAccessKeyMarks(const QString& caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && ++i == caption.size()) break;
    text += caption[i];
  }
  return text;
}

// A top-level window of fixed size; closing the main form's ends the run.
class FormWindow final : public QWidget {
 public:
  FormWindow(TForm& form, const FormStyle& style);
  // The button that takes the focus when the window is first shown.
  void SetFirstButton(QWidget* button);
  void SetBusy(bool busy);
  bool busy() const { return busy_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TForm& form_;
  QWidget* first_button_ = nullptr;
  bool shown_before_ = false;
  bool busy_ = false;
};

// Sizes itself to its caption and paints it on its own opaque background;
// painted here because QLabel shows "&" literally unless it has a buddy.
class Label final : public QWidget {
 public:
  Label(QWidget* parent, const LabelStyle& style);
  void SetCaption(const QString& caption);
  const QString& caption() const { return caption_; }
  // What a double-click does, which the label's accessible action does too;
  // once for all the runs within a second.
  void RunDblClick();
  // Runs the owner's OnDblClick; set by the TLabel that holds this widget.
  TLabel* owner = nullptr;
  // The clock that runs are timed by.
  std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  static constexpr std::chrono::seconds kSameActivation{1};
  QString caption_;
  QColor text_color_;
  QColor background_;
  std::optional<std::chrono::steady_clock::time_point> last_run_;
};

// A push button worked from the keyboard as in a Windows dialog: Enter and
// Return press it when it has the focus, though it is never the default
// button; its access key, with Alt or, while a button has the focus, alone,
// moves the focus to it and presses it.
class PushButton final : public QPushButton {
 public:
  PushButton(QWidget* parent, const ButtonStyle& style);
  const QColor& caption_colour() const { return caption_colour_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The window's button, in tab order from this one, whose access key the
  // key pressed without Alt is.
  PushButton* ButtonWithAccessKey(const QKeyEvent& event);
  QColor caption_colour_;
};

}  // namespace ui::qt

struct ui::TForm::Impl {
  Impl(TForm& form, const FormStyle& style) : window(form, style) {}
  qt::FormWindow window;
};

struct ui::TLabel::Impl {
  Impl(QWidget* parent, const LabelStyle& style) : label(parent, style) {}
  qt::Label label;
};

struct ui::TButton::Impl {
  Impl(QWidget* parent, const ButtonStyle& style) : button(parent, style) {}
  qt::PushButton button;
};
