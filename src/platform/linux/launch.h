#pragma once
// What the launcher runs itself and how everything it starts begins: in a
// session of its own, with the signal dispositions and mask a fresh login
// gives, descriptors 0 to 2 only, and without the startup ids the launcher
// was given, which were its own to use.

#include <string>

#include "platform/linux/gio.h"

namespace platform::linux_launch {

using linux_gio::Gio;

// What the file at path is to the launcher, never by the MIME database's
// types (which make JSON a kind of JavaScript). A program runs only when its
// name, its first bytes and its exec bit all say so:
// - its name has no extension or one of ".sh", ".py", ".pl", ".rb", in any
//   case spelling, the extension running from the name's last dot to its
//   end; a full-width or ideographic dot ("．", "。") or another look-alike
//   of one counts as a dot, and a leading dot does too (".hidden" has the
//   extension ".hidden");
// - it is a regular file that begins as an ELF program or with "#!" and the
//   absolute path of an interpreter;
// - it has the exec bit.
// A desktop entry is one whose name ends in ".desktop", in any case
// spelling, with the exec bit; it starts its application only when it is a
// valid application entry. Everything else is a document. A file on a share
// is decided so however a value names it, by UNC, relative to a menu folder
// on the share, or by its path in gvfs's folder. Reads the file, so safe off
// the window's thread.
enum class FileKind { kDocument, kProgram, kDesktopEntry };
FileKind KindOfFile(const char* path);

// Runs the program at path with no arguments in the working folder; returns
// "" or why it could not.
std::string StartProgram(const Gio& gio, const char* path);

// Starts app, handing it uri if not null; returns "" or why it could not.
std::string LaunchApp(const Gio& gio, GAppInfo* app, const char* uri_or_null);

// Opens uri with the default application for its scheme or, failing one,
// for the type of the file it names; returns "" or why it could not.
std::string OpenUri(const Gio& gio, const char* uri);

// Opens file with the default application for its type; returns "" or why
// it could not.
std::string OpenDocument(const Gio& gio, GFile* file);

}  // namespace platform::linux_launch
