// The settings path as the Linux build derives it. Folder and file names
// there are bytes, often no UTF-8 (copied from old machines in Latin-1 or
// code page 932): "/" separates and "." marks an extension wherever they
// stand, and "\" and ":" are ordinary characters of a name.

#include <gtest/gtest.h>

#include "core/file_ext.h"
#include "platform/path_syntax.h"

namespace {

struct SettingsPathCase {
  const char* name;
  const char* program;
  const char* settings;
};

void PrintTo(const SettingsPathCase& c, std::ostream* out) { *out << c.name; }

class LinuxSettingsPath : public testing::TestWithParam<SettingsPathCase> {};

TEST_P(LinuxSettingsPath, ReplacesOrAppendsTheExtension) {
  EXPECT_EQ(ChangeFileExt(GetParam().program, ".ini", platform::OwnPathSyntax()), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LinuxSettingsPath,
    testing::Values(
        SettingsPathCase{"NoExtension", "/usr/lib/tesvani/tesvani", "/usr/lib/tesvani/tesvani.ini"},
        SettingsPathCase{"DotInAFolder", "/opt/tesvani.d/tesvani", "/opt/tesvani.d/tesvani.ini"},
        SettingsPathCase{"Extension", "/opt/tesvani/tesvani.bin", "/opt/tesvani/tesvani.ini"},
        SettingsPathCase{"LastOfTwoDots", "/opt/tesvani.old.bin", "/opt/tesvani.old.ini"},
        SettingsPathCase{"Utf8Name", "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.bin",
                         "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.ini"},
        SettingsPathCase{"ColonIsNoSeparator", "/opt/a.b:c", "/opt/a.ini"},
        SettingsPathCase{"BackslashIsNoSeparator", "/opt/a.b\\c", "/opt/a.ini"},
        // "old.café" in Latin-1: E9 would start a three-byte UTF-8 sequence
        // that swallowed the "/" after it.
        SettingsPathCase{"Latin1FolderWithDot", "/srv/old.caf\xe9/tesvani", "/srv/old.caf\xe9/tesvani.ini"},
        SettingsPathCase{"Latin1Name", "/srv/caf\xe9.bin", "/srv/caf\xe9.ini"},
        SettingsPathCase{"LeadByteOfFourBeforeDot", "/opt/menu\xf0.v2", "/opt/menu\xf0.ini"},
        // "ソ" in code page 932 is 83 5C: to Linux a byte and a backslash.
        SettingsPathCase{"Cp932Name", "/srv/\x83\x5c.exe", "/srv/\x83\x5c.ini"}),
    [](const testing::TestParamInfo<SettingsPathCase>& info) { return std::string(info.param.name); });

}  // namespace
