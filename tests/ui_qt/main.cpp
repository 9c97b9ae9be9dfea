// Runs the tests inside the application the class library sets up, as the
// program does.

#include <gtest/gtest.h>

#include "ui/ui.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests happens at build time, where no screen may be at hand.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  ui::Application->Initialize();
  ui::Application->SetTitle("Tesvani");
  const int result = RUN_ALL_TESTS();
  ui::Application->Run();  // no main form: only ends the Qt application
  return result;
}
