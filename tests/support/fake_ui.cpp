#include "support/fake_ui.h"

namespace {

std::vector<std::string> messages;
std::vector<std::string> errors;
std::vector<std::optional<platform::PasswordAnswer>> password_answers;
std::vector<platform::PasswordRequest> password_requests;
ui::TApplication application;
ui::TForm* busy_form = nullptr;  // the one form the tests make busy
bool hold_aside = false;
struct HeldWork {
  std::function<void()> work;
  int limit_ms;
  std::function<void(bool in_time)> answered;
};
std::optional<HeldWork> held_work;

}  // namespace

namespace ui {

TApplication* const Application = &application;

void TApplication::Initialize() {}
// Returns at once after emptying forms_, without waiting for a window to close.
void TApplication::Run() { forms_.clear(); }

TLabel::TLabel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TLabel::~TLabel() = default;
void TLabel::SetCaption(const std::string& caption) { impl_->style.caption = caption; }
std::string TLabel::Caption() const { return impl_->style.caption; }

TButton::TButton(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TButton::~TButton() = default;
void TButton::SetCaption(const std::string& caption) { impl_->style.caption = caption; }
std::string TButton::Caption() const { return impl_->style.caption; }

TForm::TForm(const FormStyle& style) : impl_(new Impl{style}) {}
TForm::~TForm() {
  if (busy_form == this) busy_form = nullptr;
}

TLabel* TForm::AddLabel(const LabelStyle& style) {
  auto label = std::make_unique<TLabel>(std::unique_ptr<TLabel::Impl>(new TLabel::Impl{style}));
  // Taken before the move below, which leaves label null.
  TLabel* added = label.get();
  controls_.push_back(std::move(label));
  return added;
}

TButton* TForm::AddButton(const ButtonStyle& style) {
  auto button = std::make_unique<TButton>(std::unique_ptr<TButton::Impl>(new TButton::Impl{style}));
  TButton* added = button.get();
  controls_.push_back(std::move(button));
  return added;
}

void TForm::Close() { impl_->closed = true; }
void TForm::SetBusy(bool busy) {
  impl_->busy = busy;
  busy_form = busy ? this : nullptr;
}
std::uintptr_t TForm::Handle() const { return reinterpret_cast<std::uintptr_t>(impl_.get()); }

void ShowMessage(const std::string& text) { messages.push_back(text); }
void ShowError(const std::string& text) { errors.push_back(text); }

bool AskForPassword(TForm* /*owner*/, const platform::PasswordRequest& request,
                    platform::PasswordAnswer& answer) {
  const std::size_t asked = password_requests.size();
  password_requests.push_back(request);
  if (asked >= password_answers.size() || !password_answers[asked]) return false;
  answer = *password_answers[asked];
  return true;
}

void RunAside(std::function<void()> work, int limit_ms, std::function<void(bool in_time)> answered) {
  if (hold_aside) {
    held_work = HeldWork{std::move(work), limit_ms, std::move(answered)};
    return;
  }
  work();
  answered(true);
}

}  // namespace ui

const std::vector<std::string>& fake_ui::Messages() { return messages; }
const std::vector<std::string>& fake_ui::Errors() { return errors; }
void fake_ui::ClearMessages() {
  messages.clear();
  errors.clear();
  password_answers.clear();
  password_requests.clear();
  hold_aside = false;
  held_work.reset();
}

void fake_ui::HoldAsideWork() { hold_aside = true; }
std::optional<int> fake_ui::HeldWorkLimit() {
  return held_work ? std::optional<int>(held_work->limit_ms) : std::nullopt;
}
void fake_ui::ReturnHeldWork() {
  HeldWork held = std::move(*held_work);
  held_work.reset();
  held.work();
  held.answered(true);
}
void fake_ui::TimeOutHeldWork() {
  HeldWork held = std::move(*held_work);
  held_work.reset();
  held.answered(false);
}

void fake_ui::AnswerPasswordRequests(std::vector<std::optional<platform::PasswordAnswer>> answers) {
  password_answers = std::move(answers);
}
const std::vector<platform::PasswordRequest>& fake_ui::PasswordRequests() { return password_requests; }

void fake_ui::Click(ui::TButton& button) {
  if (button.OnClick && !busy_form) button.OnClick(&button);
}

void fake_ui::DoubleClick(ui::TLabel& label) {
  if (label.OnDblClick && !busy_form) label.OnDblClick(&label);
}
