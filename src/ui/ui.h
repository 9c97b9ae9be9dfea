#pragma once
// The class library the launcher window is written against: the application,
// a form, labels, push buttons and the message boxes. Each platform implements
// it in a folder of its own (qt/, win32/); the build links exactly one.
// Texts are in the platform's own encoding: UTF-8 on Linux, the ANSI code page
// on Windows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell_open.h"

namespace ui {

struct Rgb {
  std::uint8_t red, green, blue;
};

// A fixed colour (rgb), or one of the system's colours as they are at run time.
struct Color {
  enum class Kind { kFixed, kSystemWindowText, kSystemButtonFace };
  Kind kind;
  Rgb rgb;
};

constexpr Color FixedColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {Color::Kind::kFixed, {red, green, blue}};
}
constexpr Color kWindowTextColor{Color::Kind::kSystemWindowText, {0, 0, 0}};
constexpr Color kButtonFaceColor{Color::Kind::kSystemButtonFace, {0, 0, 0}};

// A font by face name, in the Shift-JIS character set. On Windows the set
// picks the font's code page 932 glyphs and the name is the face's own; on
// Linux fonts have no character set, and a Windows face name stands for the
// installed Japanese family that takes its place.
struct Font {
  std::string name;
  int height;  // character height in pixels at 96 dots per inch
  bool bold;
  bool italic;
};

// Position and size in pixels at 96 dots per inch, relative to the client area.
struct Bounds {
  int left, top, width, height;
};

struct FormStyle {
  std::string caption;
  int client_width, client_height;
  Color color;
  Font font;
};

// The label sizes itself to its caption, keeping its left edge.
struct LabelStyle {
  Bounds bounds;
  std::string caption;
  Font font;
  Color text_color;
  Color background;
};

struct ButtonStyle {
  Bounds bounds;
  std::string caption;
  Font font;
  Color text_color;
  // Said by a screen reader after the caption: tells apart buttons that
  // have the same one.
  std::string description;
};

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A heading; "&" marks the next character as an access key, "&&" shows "&".
class TLabel : public TObject {
 public:
  struct Impl;
  explicit TLabel(std::unique_ptr<Impl> impl);
  ~TLabel() override;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  Impl& impl() { return *impl_; }

  TNotifyEvent OnDblClick;

 private:
  std::unique_ptr<Impl> impl_;
};

// A push button that is never the default or the cancel button; buttons take
// the tab order in which they are added.
class TButton : public TObject {
 public:
  struct Impl;
  explicit TButton(std::unique_ptr<Impl> impl);
  ~TButton() override;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  Impl& impl() { return *impl_; }

  TNotifyEvent OnClick;

 private:
  std::unique_ptr<Impl> impl_;
};

// A fixed-size window with a dialog frame, centred on the screen when shown;
// the first button added holds the focus when it is first shown.
class TForm : public TObject {
 public:
  struct Impl;
  explicit TForm(const FormStyle& style);
  ~TForm() override;
  TLabel* AddLabel(const LabelStyle& style);
  TButton* AddButton(const ButtonStyle& style);
  // Closes the window; closing the main form ends the application. With Qt
  // the window closes at once; on Windows the close is posted and takes
  // effect once the message being handled (a press, say) returns. Either way
  // the handler that calls it runs to its end.
  void Close();
  // The native window, as an owner for boxes that other parts of the system show.
  std::uintptr_t Handle() const;
  // While busy the form shows the busy cursor over it and ignores presses
  // of its controls, and goes on painting.
  void SetBusy(bool busy);
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<TObject>> controls_;
};

class TApplication {
 public:
  void Initialize();
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Title() const { return title_; }
  // Creates a form of class F; the first form created is the main form.
  template <class F>
  void CreateForm(F*& form) {
    auto created = std::make_unique<F>();
    form = created.get();
    forms_.push_back(std::move(created));
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
  // Shows the main form and runs the message loop until the main form closes;
  // the forms are destroyed before it returns.
  void Run();

 private:
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* const Application;

// A modal box with the application's title, text, one OK button and no icon,
// centred on the screen and owned by the main form.
void ShowMessage(const std::string& text);

// As ShowMessage, with the platform's error icon: for failures that the
// platform reports through the launcher rather than through a box of its own.
void ShowError(const std::string& text);

// Runs work on a thread of its own, for what may wait on a server that does
// not answer (a file on a share, say); the window goes on painting and taking
// input meanwhile. Back on the window's thread, from the message loop or a
// box's, answered runs once: with true once work has returned, or with false
// when limit_ms pass first, and work's end is then dropped. work and
// answered share what work delivers: it must outlive both.
void RunAside(std::function<void()> work, int limit_ms, std::function<void(bool in_time)> answered);

// Asks for what a network share wants before it lets the user in. Modal;
// owner may be null. False when the user cancels, answer then untouched. The
// dialog keeps no copy of the password; the caller clears answer.password
// once it is used. From the first request on, the process writes no core and
// no other process of the user may read its memory.
bool AskForPassword(TForm* owner, const platform::PasswordRequest& request, platform::PasswordAnswer& answer);

}  // namespace ui
