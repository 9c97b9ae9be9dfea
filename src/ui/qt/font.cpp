#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <map>

#include "ui/qt/controls.h"

namespace ui::qt {

namespace {

// The layout's Windows faces are not installed on Linux. Each stands for the
// first installed family of its list: these share its metrics (IPAPGothic) or
// its rounded style (MotoyaLMaru), and a Japanese gothic comes last so the
// texts never fall to a font without kana and kanji. Asking Qt for an
// installed family by its name, rather than for the Windows face through a
// substitution table, spares fontconfig a sort of every installed face for
// each font, script and size.
QString InstalledFamily(const QString& face) {
  static const QStringList japanese_gothic{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};
  static const std::map<QString, QStringList> families_for_face{
      {QString::fromUtf8("ＭＳ Ｐゴシック"), japanese_gothic},
      {QString::fromUtf8("HG丸ｺﾞｼｯｸM-PRO"), QStringList{"MotoyaLMaru"} + japanese_gothic},
  };
  static std::map<QString, QString> resolved;
  if (const auto known = resolved.find(face); known != resolved.end()) return known->second;
  // A face of no list, or none of whose families is installed, goes to
  // fontconfig as it is.
  QString family = face;
  if (const auto families = families_for_face.find(face); families != families_for_face.end()) {
    for (const QString& candidate : families->second) {
      if (QFontDatabase::hasFamily(candidate)) {
        family = candidate;
        break;
      }
    }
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
