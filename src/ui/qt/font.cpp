#include <QFont>
#include <QStringList>

#include "ui/qt/controls.h"

namespace ui::qt {

QFont NativeFont(const Font& font) {
  QFont native(QString::fromStdString(font.name));
  native.setPixelSize(font.height);
  native.setBold(font.bold);
  native.setItalic(font.italic);
  return native;
}

// The layout's Windows fonts are not found on Linux; these share their
// metrics (IPAPGothic) or their rounded style (MotoyaLMaru), and a Japanese
// gothic comes last so the texts never fall to a font without kana and kanji.
void SubstituteWindowsFonts() {
  const QStringList japanese_gothic{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"), japanese_gothic);
  QFont::insertSubstitutions(QString::fromUtf8("HG丸ｺﾞｼｯｸM-PRO"),
                             QStringList{"MotoyaLMaru"} + japanese_gothic);
}

}  // namespace ui::qt
