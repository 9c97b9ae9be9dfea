#pragma once
// A launcher window whose program file lies in a fresh folder, so that its
// settings file is <folder>/tesvani.ini, and the widgets behind its controls.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>

#include "core/main.h"
#include "support/test_desktop.h"
#include "ui/qt/controls.h"

inline ui::qt::FormWindow& WindowOf(ui::TForm& form) { return form.impl().window; }
inline ui::qt::Label& WidgetOf(ui::TLabel* label) { return label->impl().label; }
inline ui::qt::PushButton& WidgetOf(ui::TButton* button) { return button->impl().button; }

inline ui::TButton* ButtonOf(TForm1& form, int entry) {
  ui::TButton* buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5,
                            form.Button6, form.Button7, form.Button8, form.Button9, form.Button10};
  return buttons[entry - 1];
}

class LauncherWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    test_desktop::SetProgramPath(folder_.filePath("tesvani").toStdString());
    test_desktop::ClearShellRequests();
  }

  std::string SettingsFile() const { return folder_.filePath("tesvani.ini").toStdString(); }
  void WriteSettings(const std::string& text) const {
    std::ofstream(SettingsFile(), std::ios::binary) << text;
  }

  // The window as FormCreate leaves it, not yet shown.
  TForm1& Create() {
    form_ = std::make_unique<TForm1>();
    return *form_;
  }
  // The window shown and active, so that keys reach it.
  TForm1& Show() {
    TForm1& form = Create();
    WindowOf(form).show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&WindowOf(form)));
    return form;
  }

  QTemporaryDir folder_;
  std::unique_ptr<TForm1> form_;
};
