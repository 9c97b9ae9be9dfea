#include "platform/shell_open.h"

#include <sys/stat.h>

#include <memory>

#include "platform/linux/gio.h"
#include "platform/linux/launch.h"
#include "ui/ui.h"

namespace {

using namespace platform::linux_gio;
using namespace platform::linux_launch;

// "ファイル名がありません": the desktop is asked to open nothing.
constexpr char kNoFileName[] =
    "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab\xe5\x90\x8d\xe3\x81\x8c"
    "\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93";

// "ドライブ名で始まる Windows のパスは、Linux ではどこを指すか分かりません。
// UNC パス（\\サーバー\共有\…）か相対パスで書いてください。"
constexpr char kWindowsDrivePath[] =
    "\xe3\x83\x89\xe3\x83\xa9\xe3\x82\xa4\xe3\x83\x96\xe5\x90\x8d\xe3\x81\xa7\xe5\xa7\x8b\xe3\x81\xbe"
    "\xe3\x82\x8b Windows \xe3\x81\xae\xe3\x83\x91\xe3\x82\xb9\xe3\x81\xaf\xe3\x80\x81Linux "
    "\xe3\x81\xa7\xe3\x81\xaf\xe3\x81\xa9\xe3\x81\x93\xe3\x82\x92\xe6\x8c\x87\xe3\x81\x99\xe3\x81\x8b"
    "\xe5\x88\x86\xe3\x81\x8b\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82"
    "UNC \xe3\x83\x91\xe3\x82\xb9\xef\xbc\x88\\\\\xe3\x82\xb5\xe3\x83\xbc\xe3\x83\x90\xe3\x83\xbc"
    "\\\xe5\x85\xb1\xe6\x9c\x89\\\xe2\x80\xa6\xef\xbc\x89\xe3\x81\x8b\xe7\x9b\xb8\xe5\xaf\xbe"
    "\xe3\x83\x91\xe3\x82\xb9\xe3\x81\xa7\xe6\x9b\xb8\xe3\x81\x84\xe3\x81\xa6\xe3\x81\x8f\xe3\x81\xa0"
    "\xe3\x81\x95\xe3\x81\x84\xe3\x80\x82";

// What a settings value names. Menus shared with the Windows build hold values
// written the Windows way; where such a value cannot be a Linux name of a file
// that exists, it is read as Windows would read it.
struct Target {
  enum class Kind { kFile, kUrl, kUncPath, kWindowsDrivePath };
  Kind kind;
  std::string name;  // a path for kFile, a URI for kUrl, what follows "\\" for kUncPath
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A scheme before the first ":", as URLs start. (A one-letter one is a drive,
// taken as such before.)
bool HasUrlScheme(const std::string& value) {
  if (value.empty() || !IsAsciiLetter(value[0])) return false;
  std::size_t end = 1;
  while (end < value.size() && (IsAsciiLetter(value[end]) || (value[end] >= '0' && value[end] <= '9') ||
                                value[end] == '+' || value[end] == '-' || value[end] == '.')) {
    ++end;
  }
  return end < value.size() && value[end] == ':';
}

// "C:\…", "C:…" and "\…" name a place on a drive that only Windows knows.
bool IsWindowsDrivePath(const std::string& value) {
  return (value.size() >= 2 && IsAsciiLetter(value[0]) && value[1] == ':') || value[0] == '\\';
}

bool NameExists(const std::string& name) {
  struct stat status;
  return lstat(name.c_str(), &status) == 0;
}

// \\server\share\rest as smb://server/share/rest, each part percent-encoded
// (a Japanese name as its UTF-8 bytes); "/" separates as "\" does.
std::string SmbUri(const Gio& gio, const std::string& unc_rest) {
  std::string uri = "smb://";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = unc_rest.find_first_of("\\/", start);
    const std::string part = unc_rest.substr(start, end == std::string::npos ? end : end - start);
    uri += OwnedText(gio.uri_escape_string(part.c_str(), nullptr, FALSE), Free{&gio}).get();
    if (end == std::string::npos) return uri;
    uri += '/';
    start = end + 1;
  }
}

Target Read(const std::string& value) {
  using Kind = Target::Kind;
  // A Linux name is taken as it is written: absolute, or naming a file in the
  // working folder, whatever it holds.
  if (value[0] == '/' || NameExists(value)) return {Kind::kFile, value};
  if (value.compare(0, 2, "\\\\") == 0) return {Kind::kUncPath, value.substr(2)};
  if (IsWindowsDrivePath(value)) return {Kind::kWindowsDrivePath, value};
  if (HasUrlScheme(value)) return {Kind::kUrl, value};
  if (value.find('/') == std::string::npos) {
    std::string relative = value;
    for (char& c : relative) {
      if (c == '\\') c = '/';
    }
    return {Kind::kFile, relative};
  }
  return {Kind::kFile, value};
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Starts a desktop entry's application or a program, or opens anything else
// with its associated application; a relative name is taken from the working
// folder.
std::string OpenFile(const Gio& gio, const std::string& name) {
  const Owned<GFile> file(gio.file_new_for_path(name.c_str()), ObjectUnref{&gio});
  const OwnedText path(gio.file_get_path(file.get()), Free{&gio});
  const Owned<GFileInfo> info(gio.file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_TYPE,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, nullptr),
                              ObjectUnref{&gio});
  if (info && gio.file_info_get_file_type(info.get()) == G_FILE_TYPE_REGULAR) {
    if (EndsWith(path.get(), ".desktop")) {
      // Only a valid application entry, started as a file manager starts a
      // trusted one; any other opens as a file.
      const Owned<GDesktopAppInfo> entry(gio.desktop_app_info_new_from_filename(path.get()),
                                         ObjectUnref{&gio});
      if (entry) return LaunchApp(gio, reinterpret_cast<GAppInfo*>(entry.get()), nullptr);
    } else if (RunsAsProgram(gio, path.get())) {
      return StartProgram(gio, path.get());
    }
  }
  const OwnedText uri(gio.file_get_uri(file.get()), Free{&gio});
  return OpenUri(gio, uri.get());
}

// Opens what value names; returns why it could not, or "".
std::string Open(const std::string& value) {
  if (value.empty()) return kNoFileName;
  const Target target = Read(value);
  if (target.kind == Target::Kind::kWindowsDrivePath) return kWindowsDrivePath;
  std::string why;
  const Gio* gio = LoadGio(why);
  if (gio == nullptr) return why;
  if (target.kind == Target::Kind::kUrl) return OpenUri(*gio, target.name.c_str());
  if (target.kind == Target::Kind::kUncPath) return OpenUri(*gio, SmbUri(*gio, target.name).c_str());
  return OpenFile(*gio, target.name);
}

}  // namespace

// The desktop shows no box of its own here: the launcher's error box stands in
// for it, and like every box of the launcher's it belongs to the main form,
// which is the owner the launcher passes.
void platform::OpenWithAssociatedProgram(std::uintptr_t /*owner*/, const std::string& file) {
  const std::string reason = Open(file);
  if (!reason.empty()) ui::ShowError(file + "\n\n" + reason);
}
