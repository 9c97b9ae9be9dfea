#include "core/file_ext.h"

#include <gtest/gtest.h>

namespace {

// Code page 932: lead bytes start two-byte characters whose second byte may
// have the value of "\".
int Cp932CharLength(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0 ? 2 : 1; }

int Utf8CharLength(unsigned char byte) { return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1; }

const PathSyntax kWindows{"\\:", Cp932CharLength};
const PathSyntax kLinux{"/", Utf8CharLength};

struct Case {
  const PathSyntax* syntax;
  const char* path;
  const char* settings;
};

class SettingsPathRule : public testing::TestWithParam<Case> {};

TEST_P(SettingsPathRule, ReplacesOrAppendsTheExtension) {
  EXPECT_EQ(ChangeFileExt(GetParam().path, ".ini", *GetParam().syntax), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsPaths, SettingsPathRule,
    testing::Values(Case{&kWindows, "C:\\Tools\\tesvani.exe", "C:\\Tools\\tesvani.ini"},
                    Case{&kWindows, "C:\\Tools\\tesvani", "C:\\Tools\\tesvani.ini"},
                    Case{&kWindows, "C:\\My.Tools\\tesvani", "C:\\My.Tools\\tesvani.ini"},
                    Case{&kWindows, "C:\\Tools\\tesvani.old.exe", "C:\\Tools\\tesvani.old.ini"},
                    Case{&kWindows, "C:tesvani", "C:tesvani.ini"},
                    Case{&kWindows, "C:", "C:.ini"},
                    Case{&kWindows, "\\\\server\\share.x\\tesvani.exe", "\\\\server\\share.x\\tesvani.ini"},
                    // "表" is 0x95 0x5C: its second byte is no folder separator.
                    Case{&kWindows, "C:\\Tools\\menu.\x95\x5c", "C:\\Tools\\menu.ini"},
                    // "ソ" is 0x83 0x5C, in a folder name with a dot before it.
                    Case{&kWindows, "C:\\a.b\\\x83\x5c\x83\x74\x83\x67", "C:\\a.b\\\x83\x5c\x83\x74\x83\x67.ini"}));

INSTANTIATE_TEST_SUITE_P(
    LinuxPaths, SettingsPathRule,
    testing::Values(Case{&kLinux, "/opt/tesvani/tesvani", "/opt/tesvani/tesvani.ini"},
                    Case{&kLinux, "/opt/tesvani.d/tesvani", "/opt/tesvani.d/tesvani.ini"},
                    Case{&kLinux, "/opt/tesvani/tesvani.bin", "/opt/tesvani/tesvani.ini"},
                    Case{&kLinux, "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.bin",
                         "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.ini"},
                    // ":" and "\" are ordinary characters of a Linux file name.
                    Case{&kLinux, "/opt/a.b:c", "/opt/a.ini"},
                    Case{&kLinux, "/opt/a.b\\c", "/opt/a.ini"}));

}  // namespace
