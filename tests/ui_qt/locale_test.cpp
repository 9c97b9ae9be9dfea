// The window under the users' locale, ja_JP.UTF-8, as under C.UTF-8 and
// en_US.UTF-8: each locale's picture is taken by this program run afresh
// under it, since fontconfig reads the locale once.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <iterator>
#include <vector>

#include "qt_fixture.h"
#include "support/shown_box.h"

namespace {

constexpr char kPictureVariable[] = "TESVANI_TEST_WINDOW_PICTURE";

// A heading and captions with kana, kanji and Latin letters, whose widths
// show a fixed-pitch face where a proportional one belongs.
const std::string kMenu =
    "[Form]\nTitle=売上メニュー\n[DBName]\n1=売上台帳\n2=Button6\n3=社内ポータル（Web）\n4=(未設定)\n"
    "[DBFile]\n1=売上.csv\n4=Non\n";

TEST(LocaleTest, RunsUnderTheLocaleItIsRegisteredFor) {
  const QByteArray wanted = qgetenv("TESVANI_TEST_LOCALE");
  if (wanted.isEmpty()) GTEST_SKIP() << "runs as ui_qt.<locale>.*";
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), wanted.toStdString());
}

// The boxes the window shows, each saved beside the window's picture.
const char* const kBoxes[] = {"vacant", "error"};

// Run by the test below, under each locale in turn: the window, then the
// vacant button's box and an error box as the running program shows them.
TEST_F(LauncherWindowTest, SavesItsPictureForTheLocaleComparison) {
  const QString path = qEnvironmentVariable(kPictureVariable);
  if (path.isEmpty()) GTEST_SKIP() << "run by IsDrawnAlikeUnderEveryLocale";
  WriteSettings(kMenu);
  QImage picture = WindowOf(Create()).grab().toImage();
  picture.setText("locale", std::setlocale(LC_CTYPE, nullptr));
  ASSERT_TRUE(picture.save(path, "PNG"));
  form_.reset();

  test_desktop::AnswerOpensWith("ファイルが見つかりません。");
  std::vector<QImage> boxes;
  ui::Application->CreateForm(Form1);
  QTimer::singleShot(0, [&] {
    for (ui::TButton* button : {Form1->Button4, Form1->Button1}) {
      const auto box = DismissBoxOpenedBy([&] { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); });
      if (box) boxes.push_back(box->picture);
    }
    WindowOf(*Form1).windowHandle()->close();
  });
  ui::Application->Run();
  ui::Application->Initialize();
  ASSERT_EQ(boxes.size(), std::size(kBoxes));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ASSERT_TRUE(boxes[i].save(path + "." + kBoxes[i] + ".png", "PNG"));
  }
}

TEST_F(LauncherWindowTest, IsDrawnAlikeUnderEveryLocale) {
  if (qEnvironmentVariableIsSet(kPictureVariable)) GTEST_SKIP();
  WriteSettings(kMenu);
  const QImage here = WindowOf(Create()).grab().toImage();
  const QString self = QFile::symLinkTarget("/proc/self/exe");
  QTemporaryDir pictures;
  ASSERT_TRUE(pictures.isValid());
  for (const char* locale : {"ja_JP.UTF-8", "C.UTF-8", "en_US.UTF-8"}) {
    const QString path = pictures.filePath(QString(locale) + ".png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANG", locale);
    environment.insert("LC_ALL", locale);
    environment.insert(kPictureVariable, path);
    environment.remove("TESVANI_TEST_LOCALE");
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setProcessEnvironment(environment);
    run.start(self, {"--gtest_filter=LauncherWindowTest.SavesItsPictureForTheLocaleComparison"});
    ASSERT_TRUE(run.waitForFinished(30000)) << locale;
    ASSERT_EQ(run.exitCode(), 0) << locale << "\n" << run.readAll().toStdString();
    const QImage there(path);
    ASSERT_EQ(there.text("locale").toStdString(), locale) << "the C library lacks the locale";
    EXPECT_TRUE(there.convertToFormat(here.format()) == here) << "the window differs under " << locale;
    for (const char* box : kBoxes) {
      const QImage first(pictures.filePath(QString("ja_JP.UTF-8.png.") + box + ".png"));
      const QImage this_one(path + "." + box + ".png");
      ASSERT_FALSE(this_one.isNull()) << box << " under " << locale;
      EXPECT_TRUE(this_one == first) << "the " << box << " box differs under " << locale << " from under ja_JP";
    }
  }
}

}  // namespace
