// The About window: constant texts, the links with the interface language, and the keys that
// close it.

#include "rendomat/ui/About.h"

#include "other_windows_fixture.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace rendomat {
namespace {

using test::OtherWindowsTest;

QString Text(QWidget& window, const char* name) {
    QLabel* label = window.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST_F(OtherWindowsTest, AboutShowsItsConstantTexts) {
    TFormAbout about(context, &mainWindow);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(Text(about, "lblName"), "Morvek Rendomat");
    EXPECT_EQ(Text(about, "lblVersion"), "Version 1.6");
    EXPECT_EQ(Text(about, "lblDate"), "Apr 3, 2013");
    EXPECT_EQ(Text(about, "lblFFmpegVersionInfo2"), "N-51106-g17c1881");
    EXPECT_EQ(Text(about, "lblMediaInfoVersionInfo"), "MediaInfo 0.7.62");
    EXPECT_EQ(Text(about, "lblDonation"), "DONATION");
    EXPECT_EQ(about.size(), QSize(387, 339));
    EXPECT_EQ(context.Windows.Window(AppWindowId::About), &about);
}

TEST_F(OtherWindowsTest, AboutLinksCarryTheLanguageName) {
    TFormAbout about(context, &mainWindow);
    QTest::mouseClick(about.findChild<QLabel*>("lblDonation"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lblWWW"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lblWwwFFmpeg"), Qt::LeftButton);
    const std::vector<std::string> english = {std::string(DonationPageAddress) + "?Lang=English",
                                              std::string(ProductPageAddress) + "?Lang=English",
                                              FFmpegSiteAddress};
    EXPECT_EQ(opened, english);

    // The name exactly as the language file writes it.
    ASSERT_TRUE(SwitchLanguage("Polish", langs, strings, params.LanguageIni, observers));
    opened.clear();
    QTest::mouseClick(about.findChild<QLabel*>("lblDonation"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lblWwwMediaInfo"), Qt::LeftButton);
    const std::vector<std::string> polish = {std::string(DonationPageAddress) + "?Lang=Polish",
                                             MediaInfoSiteAddress};
    EXPECT_EQ(opened, polish);
    EXPECT_NE(about.windowTitle(), "About");
}

TEST_F(OtherWindowsTest, AboutClosesOnTheKeyThatOpensItAndOnEsc) {
    TFormAbout about(context, &mainWindow);
    mainWindow.show();
    for (QKeyCombination keys :
         {QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_F1), QKeyCombination(Qt::Key_Escape)}) {
        context.Windows.Show(AppWindowId::About);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(about.isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

TEST_F(OtherWindowsTest, AboutOpensCentredOnTheMainWindow) {
    TFormAbout about(context, &mainWindow);
    mainWindow.show();
    context.Windows.Show(AppWindowId::About);
    const QPoint delta = about.frameGeometry().center() - mainWindow.frameGeometry().center();
    EXPECT_LE(delta.manhattanLength(), 2);
}

} // namespace
} // namespace rendomat
