// Reports, one "name=value" a line, what Windows reads from a program file's
// resources: its version record, its first icon and its manifest.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

void PrintVersion(const char* file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  if (size == 0) return;
  std::string data(size, '\0');
  if (!GetFileVersionInfoA(file, 0, size, data.data())) return;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) {
    std::printf("fixed.file=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    std::printf("fixed.product=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
                LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                LOWORD(fixed->dwProductVersionLS));
    std::printf("fixed.type=%lu\n", fixed->dwFileType);
  }
  WORD* translation = nullptr;
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                      &length) ||
      length < 4) {
    return;
  }
  char block[64];
  std::snprintf(block, sizeof block, "%04x%04x", translation[0], translation[1]);
  std::printf("translation=%s\n", block);
  for (const char* name : {"FileVersion", "ProductVersion", "ProductName", "OriginalFilename", "CompanyName",
                           "LegalCopyright"}) {
    const std::string query = std::string("\\StringFileInfo\\") + block + "\\" + name;
    char* text = nullptr;
    if (VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) {
      std::printf("string.%s=%s\n", name, text);
    }
  }
}

BOOL CALLBACK FirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
  *reinterpret_cast<LPSTR*>(found) = name;
  // Stops the enumeration at the first name, so the caller tests the stored pointer rather than
  // the enumeration's result.
  return FALSE;
}

#pragma pack(push, 2)
// Must stay 14 bytes to match the resource. Default alignment would pad it to 16 and misplace each
// entry after the first.
struct IconGroupEntry {
  BYTE width, height, colour_count, reserved;
  WORD planes, bit_count;
  DWORD size;
  WORD id;
};
#pragma pack(pop)

void PrintIcon(HMODULE module) {
  LPSTR group_name = nullptr;
  EnumResourceNamesA(module, RT_GROUP_ICON, FirstName, reinterpret_cast<LONG_PTR>(&group_name));
  if (!group_name) return;
  const HRSRC group = FindResourceA(module, group_name, RT_GROUP_ICON);
  const auto* directory = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
  const WORD count = directory[2];
  std::printf("icon.images=%u\n", count);
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(directory + 3);
  // Each image is a DIB or, from Windows Vista on, a PNG file.
  for (WORD i = 0; i < count; ++i) {
    const HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(entries[i].id), RT_ICON);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, image)));
    if (std::memcmp(bytes, "\x89PNG", 4) == 0) {
      const auto big_endian = [](const BYTE* at) { return at[0] << 24 | at[1] << 16 | at[2] << 8 | at[3]; };
      std::printf("icon.%u=%dx%d,PNG,%u bits\n", i, big_endian(bytes + 16), big_endian(bytes + 20),
                  bytes[24] * (bytes[25] == 6 ? 4u : 1u));
    } else {
      const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
      std::printf("icon.%u=%ldx%ld,DIB,%u bits\n", i, header->biWidth, header->biHeight / 2,
                  header->biBitCount);
    }
  }
}

// The program's manifest (id 1) and the one its message boxes use (id 2).
void PrintManifests(HMODULE module) {
  for (const auto& [id, name] : {std::pair{1, "manifest"}, std::pair{2, "manifest.boxes"}}) {
    const HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(id), RT_MANIFEST);
    if (!manifest) continue;
    std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                     SizeofResource(module, manifest));
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    std::printf("%s=%s\n", name, text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  PrintVersion(argv[1]);
  const HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return 1;
  PrintIcon(module);
  PrintManifests(module);
  FreeLibrary(module);
  return 0;
}
