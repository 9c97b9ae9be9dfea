/*
 * Keeps one settable path for ParamStr0 to return, empty until SetProgramPath runs.
 */
#include "platform/own_path.h"
#include "support/test_desktop.h"

namespace {

std::string program_path;

}  // namespace

void test_desktop::SetProgramPath(const std::string& path) { program_path = path; }

std::string platform::ParamStr0() { return program_path; }
