#pragma once
// What the launcher runs itself and how everything it starts begins: in a
// session of its own, with the signal dispositions and mask a fresh login
// gives, descriptors 0 to 2 only, and without the startup ids the launcher
// was given, which were its own to use.

#include <string>

#include "platform/linux/gio.h"

namespace platform::linux_launch {

using linux_gio::Gio;

// Whether the file at path runs as a program rather than opening with its
// application: an ELF program or a "#!" script with the exec bit, whose name
// has no extension or a program's or script's (".sh", ".py") as the shared
// MIME database tells by the name alone. Anything else is a document, whatever
// its mode and first bytes: on SMB, NTFS and FAT mounts every file carries the
// exec bit, and a name with an unknown extension (".ini", ".dat") is taken for
// one too.
bool RunsAsProgram(const Gio& gio, const char* path);

// Runs the program at path with no arguments in the working folder; returns
// "" or why it could not.
std::string StartProgram(const Gio& gio, const char* path);

// Starts app, handing it uri if not null; returns "" or why it could not.
std::string LaunchApp(const Gio& gio, GAppInfo* app, const char* uri_or_null);

// Opens uri with the default application for its scheme or, failing one,
// for the type of the file it names; returns "" or why it could not.
std::string OpenUri(const Gio& gio, const char* uri);

}  // namespace platform::linux_launch
