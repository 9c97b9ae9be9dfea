#pragma once
// A launcher window whose program file lies in a fresh folder, so that its
// settings file is <folder>/tesvani.ini, and the widgets behind its controls.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/main.h"
#include "support/entries.h"
#include "support/temp_folder.h"
#include "support/test_desktop.h"
#include "ui/qt/controls.h"

inline ui::qt::FormWindow& WindowOf(ui::TForm& form) { return form.impl().window; }
inline ui::qt::Label& WidgetOf(ui::TLabel* label) { return label->impl().label; }
inline ui::qt::PushButton& WidgetOf(ui::TButton* button) { return button->impl().button; }

using test::ButtonOf;

class LauncherWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    test_desktop::SetProgramPath((folder_.path() / "tesvani").string());
    test_desktop::ClearShellRequests();
  }

  std::string SettingsFile() const { return (folder_.path() / "tesvani.ini").string(); }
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

  test::TempFolder folder_{"qt"};
  std::unique_ptr<TForm1> form_;
};

// The program's own start-up: Run ends with the Qt application, so each test
// sets up a new one for the tests after it.
class RunTest : public LauncherWindowTest {
 protected:
  void TearDown() override { ui::Application->Initialize(); }

  // Creates Form1 as the main form and runs the loop, with `during` called
  // once the loop has started; returns when Run does.
  static void RunWhile(std::function<void()> during) {
    ui::Application->CreateForm(Form1);
    QTimer::singleShot(0, std::move(during));
    ui::Application->Run();
  }
};
