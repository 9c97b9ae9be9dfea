// The settings path in the Linux build's own path syntax. Folder and file
// names there are bytes, often no UTF-8 (copied from old machines in Latin-1
// or code page 932): "/" separates and "." marks an extension wherever they
// stand.

#include <gtest/gtest.h>

#include "core/file_ext.h"
#include "platform/own_path.h"

namespace {

struct Case {
  const char* program;
  const char* settings;
};

class LinuxSettingsPath : public testing::TestWithParam<Case> {};

TEST_P(LinuxSettingsPath, FollowsTheBytesOfThePath) {
  EXPECT_EQ(ChangeFileExt(GetParam().program, ".ini", platform::OwnPathSyntax()), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(Paths, LinuxSettingsPath,
                         testing::Values(Case{"/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.bin",
                                              "/home/u/\xe3\x83\xa1\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc.ini"},
                                         // "old.café" in Latin-1: E9 would start a three-byte UTF-8 sequence.
                                         Case{"/srv/old.caf\xe9/tesvani", "/srv/old.caf\xe9/tesvani.ini"},
                                         Case{"/srv/caf\xe9.bin", "/srv/caf\xe9.ini"},
                                         Case{"/opt/menu\xf0.v2", "/opt/menu\xf0.ini"}));

}  // namespace
