// Run at build time: writes the window icon's pixels, decoded from the PNG
// once here, as a header the application includes, so that the window gets
// its icon without decoding it, or Qt's scan of its image format plugins,
// before the first paint.
//   window_icon_pixels ICON.png HEADER
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) return 1;
  std::FILE* header = std::fopen(argv[2], "w");
  if (header == nullptr) return 1;
  std::fprintf(header,
               "// Made by window_icon_pixels from the icon's PNG; QImage::Format_ARGB32.\n"
               "constexpr int kWindowIconSize = %d;\n"
               "alignas(4) constexpr unsigned int kWindowIconPixels[] = {",
               icon.width());
  for (int y = 0; y < icon.height(); ++y) {
    std::fprintf(header, "\n   ");
    for (int x = 0; x < icon.width(); ++x) std::fprintf(header, " 0x%08x,", icon.pixel(x, y));
  }
  std::fprintf(header, "\n};\n");
  return std::fclose(header) == 0 && icon.width() == icon.height() ? 0 : 1;
}
