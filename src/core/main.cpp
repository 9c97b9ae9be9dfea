#include "core/main.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/layout.h"
#include "core/settings.h"
#include "platform/profile_reader.h"
#include "platform/shell_open.h"

TForm1* Form1 = nullptr;

namespace {

// How long a press waits for the settings file, leaving time for the box
// within the quarter of a minute a user waits, as an open on a share does.
constexpr int kServerAnswerMilliseconds = 12000;

// An entry whose file is this, compared byte for byte, has nothing to open.
constexpr char kVacantEntry[] = "Non";

using ButtonMember = ui::TButton* TForm1::*;
using Handler = void (TForm1::*)(ui::TObject*);

constexpr ButtonMember kButtons[] = {
    &TForm1::Button1, &TForm1::Button2, &TForm1::Button3, &TForm1::Button4, &TForm1::Button5,
    &TForm1::Button6, &TForm1::Button7, &TForm1::Button8, &TForm1::Button9, &TForm1::Button10,
};
constexpr Handler kClickHandlers[] = {
    &TForm1::Button1Click, &TForm1::Button2Click,  &TForm1::Button3Click, &TForm1::Button4Click,
    &TForm1::Button5Click, &TForm1::Button6Click,  &TForm1::Button7Click, &TForm1::Button8Click,
    &TForm1::Button9Click, &TForm1::Button10Click,
};
// Sized by their items, so that an entry added to the count but not here
// stops the build instead of leaving a null member.
static_assert(std::size(kButtons) == kEntryCount, "one button per entry");
static_assert(std::size(kClickHandlers) == kEntryCount, "one click handler per entry");

// The key of an entry in the settings file: its number, "1" to "10".
std::string EntryKey(int entry) { return std::to_string(entry); }

// A caption as it reads on the button: "&" marks an access key, "&&" is "&".
std::string CaptionAsShown(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

std::string FailureText(const std::string& File, const std::string& What, const std::string& why) {
  std::string text = What;
  if (!File.empty()) text += ": " + File;
  return text + "\n" + why;
}

}  // namespace

// Delegates so that one layout serves both the base class and the controls; the temporary lives
// until the other constructor returns.
TForm1::TForm1() : TForm1(DesignLayout()) {}

TForm1::TForm1(const WindowLayout& layout) : ui::TForm(layout.form) {
  Label1 = AddLabel(layout.heading);
  Label1->OnDblClick = [this](ui::TObject* Sender) { Label1DblClick(Sender); };
  for (int i = 0; i < kEntryCount; ++i) {
    ui::TButton* button = AddButton(layout.buttons[i]);
    this->*kButtons[i] = button;
    button->OnClick = [this, i](ui::TObject* Sender) { (this->*kClickHandlers[i])(Sender); };
  }
  FormCreate(this);
}

void TForm1::FormCreate(ui::TObject* /*Sender*/) {
  // The heading and the ten captions in one read of the file, each as
  // ReadIniString would read it alone.
  std::vector<settings_reader::ValueName> names{{"Form", "Title"}};
  for (int entry = 1; entry <= kEntryCount; ++entry) names.push_back({"DBName", EntryKey(entry)});
  const std::vector<std::string> Values =
      platform::ReadProfileStrings(names, kCaptionBufferSize, SettingsPath());
  if (!Values[0].empty()) Label1->SetCaption(Values[0]);
  for (int entry = 1; entry <= kEntryCount; ++entry) {
    if (!Values[entry].empty()) (this->*kButtons[entry - 1])->SetCaption(Values[entry]);
  }
}

void TForm1::OpenEntry(int entry) {
  // The settings file may lie on a share whose server does not answer: it is
  // read aside, the form busy meanwhile, and the window goes on painting.
  struct Entry {
    std::string Value;
    bool read = false;
    std::string unreadable;
  };
  const auto read = std::make_shared<Entry>();
  const std::string IniFile = SettingsPath();
  SetBusy(true);
  ui::RunAside(
      [read, entry, IniFile] {
        read->read = ReadIniString("DBFile", EntryKey(entry), read->Value, IniFile, kFileBufferSize,
                                   &read->unreadable);
      },
      kServerAnswerMilliseconds,
      [this, read, entry, IniFile](bool in_time) {
        SetBusy(false);
        const std::string why = in_time ? read->unreadable : platform::SilentServerReason();
        if (!why.empty()) {
          // The press is over as a failed open's is.
          ui::ShowError(FailureText(IniFile, "設定ファイル", why));
          Close();
        } else if (read->read && read->Value == kVacantEntry) {
          ui::ShowMessage("ﾌｧｲﾙが指定されていません");
        } else {
          const std::string caption = CaptionAsShown((this->*kButtons[entry - 1])->Caption());
          ShellOpen(read->Value, "ボタン「" + caption + "」", [this] { Close(); });
        }
      });
}

void TForm1::Button1Click(ui::TObject* /*Sender*/) { OpenEntry(1); }
void TForm1::Button2Click(ui::TObject* /*Sender*/) { OpenEntry(2); }
void TForm1::Button3Click(ui::TObject* /*Sender*/) { OpenEntry(3); }
void TForm1::Button4Click(ui::TObject* /*Sender*/) { OpenEntry(4); }
void TForm1::Button5Click(ui::TObject* /*Sender*/) { OpenEntry(5); }
void TForm1::Button6Click(ui::TObject* /*Sender*/) { OpenEntry(6); }
void TForm1::Button7Click(ui::TObject* /*Sender*/) { OpenEntry(7); }
void TForm1::Button8Click(ui::TObject* /*Sender*/) { OpenEntry(8); }
void TForm1::Button9Click(ui::TObject* /*Sender*/) { OpenEntry(9); }
void TForm1::Button10Click(ui::TObject* /*Sender*/) { OpenEntry(10); }

void TForm1::Label1DblClick(ui::TObject* /*Sender*/) { ShellOpen(SettingsPath(), "設定ファイル", nullptr); }

void ShellOpen(const std::string& File, const std::string& What, const std::function<void()>& Then) {
  ui::TForm* owner = ui::Application->MainForm();
  // Most opens are over before the platform returns; only one that waits
  // makes the form busy, which costs a press on a local file nothing.
  struct Progress {
    bool over = false;
    bool busy = false;
  };
  const auto progress = std::make_shared<Progress>();
  const auto end = [owner, progress] {
    progress->over = true;
    if (progress->busy) owner->SetBusy(false);
    progress->busy = false;
  };
  platform::OpenHandlers handlers;
  handlers.ask_password = [owner](const platform::PasswordRequest& request,
                                  platform::PasswordAnswer& answer) {
    return ui::AskForPassword(owner, request, answer);
  };
  handlers.done = [end, File, What, Then](const std::string& why) {
    end();
    if (!why.empty()) ui::ShowError(FailureText(File, What, why));
    if (Then) Then();
  };
  handlers.cancelled = end;
  platform::OpenWithAssociatedProgram(owner ? owner->Handle() : 0, File, std::move(handlers));
  if (!progress->over && owner) {
    progress->busy = true;
    owner->SetBusy(true);
  }
}
