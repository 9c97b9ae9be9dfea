/*
 * Implements the ui classes in memory: captions live in the style inside each control's Impl, and
 * shown messages pile up in one vector shared by the whole process. A form keeps its controls in
 * controls_ and hands out plain pointers to them. There is no event loop, so handlers run inside
 * the call to Click or DoubleClick.
 */
#include "support/fake_ui.h"

namespace {

std::vector<std::string> messages;
ui::TApplication application;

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
TForm::~TForm() = default;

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

// Only sets a flag, so a click handler may close the form that holds its button.
void TForm::Close() { impl_->closed = true; }
// The Impl's address tells living forms apart.
std::uintptr_t TForm::Handle() const { return reinterpret_cast<std::uintptr_t>(impl_.get()); }

void ShowMessage(const std::string& text) { messages.push_back(text); }

}  // namespace ui

const std::vector<std::string>& fake_ui::Messages() { return messages; }
void fake_ui::ClearMessages() { messages.clear(); }

void fake_ui::Click(ui::TButton& button) {
  if (button.OnClick) button.OnClick(&button);
}

void fake_ui::DoubleClick(ui::TLabel& label) {
  if (label.OnDblClick) label.OnDblClick(&label);
}
