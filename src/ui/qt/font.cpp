#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "ui/qt/controls.h"

namespace ui::qt {

namespace {

// The layout's Windows faces are not installed on Linux. Each stands for the
// first installed face of its list: these share its metrics (IPAPGothic) or
// its rounded style (MotoyaLMaru), and a Japanese gothic comes last so the
// texts never fall to a font without kana and kanji. Asking Qt for an
// installed family by its name, rather than for the Windows face through a
// substitution table, spares fontconfig a sort of every installed face for
// each font, script and size.
//
// fontconfig names a face by the family name of the locale's language where
// the font has one (IPA Pゴシック under ja_JP, IPAPGothic under C), and Qt
// knows only that name; so each face is listed by all of its names, and the
// window gets the same faces under every locale.
using FaceNames = QStringList;

// The name Qt knows of the first installed face, or nothing. The families
// are listed once: asking Qt about each name would list them again every
// time and have fontconfig resolve the name as an alias first.
std::optional<QString> FirstInstalled(const std::vector<FaceNames>& faces) {
  static const QStringList installed = QFontDatabase::families();
  for (const FaceNames& names : faces) {
    for (const QString& name : names) {
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
  }
  return std::nullopt;
}

QString InstalledFamily(const QString& face) {
  static const std::vector<FaceNames> japanese_gothic{
      {"IPAPGothic", QString::fromUtf8("IPA Pゴシック")},
      {"IPAGothic", QString::fromUtf8("IPAゴシック")},
      {"Noto Sans CJK JP"},
  };
  static const std::map<QString, std::vector<FaceNames>> faces_for_windows_face{
      {QString::fromUtf8("ＭＳ Ｐゴシック"), japanese_gothic},
      {QString::fromUtf8("HG丸ｺﾞｼｯｸM-PRO"),
       [] {
         std::vector<FaceNames> faces{{"MotoyaLMaru", QString::fromUtf8("モトヤLマルベリ3等幅")}};
         faces.insert(faces.end(), japanese_gothic.begin(), japanese_gothic.end());
         return faces;
       }()},
  };
  static std::map<QString, QString> resolved;
  if (const auto known = resolved.find(face); known != resolved.end()) return known->second;
  // A face of no list, or none of whose faces is installed, goes to
  // fontconfig as it is.
  QString family = face;
  if (const auto faces = faces_for_windows_face.find(face); faces != faces_for_windows_face.end()) {
    family = FirstInstalled(faces->second).value_or(face);
  }
  resolved.emplace(face, family);
  return family;
}

}  // namespace

QFont NativeFont(const Font& font) {
  QFont native(InstalledFamily(QString::fromStdString(font.name)));
  native.setPixelSize(font.height);
  native.setBold(font.bold);
  native.setItalic(font.italic);
  return native;
}

}  // namespace ui::qt
