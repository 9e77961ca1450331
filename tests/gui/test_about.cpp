// The About window: constant texts, the links with the interface language, and the keys that
// close it.

#include "rendomat/ui/About.h"

#include "other_windows_fixture.h"
#include "rendomat/media/MediaInfoDll.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <filesystem>

namespace rendomat {
namespace {

namespace fs = std::filesystem;
using test::OtherWindowsTest;

// Returns "<missing>" when no label has that object name, so a renamed or absent label fails the
// comparison with a readable value instead of dereferencing null.
QString Text(QWidget& window, const char* name) {
    QLabel* label = window.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing>");
}

// Constructing the window registers it in context.Windows under AppWindowId::About, which the last
// check confirms; nothing has to be shown for the texts and the fixed size to be in place.
TEST_F(OtherWindowsTest, AboutShowsItsConstantTexts) {
    TFormAbout about(context, &mainWindow);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(Text(about, "lblName"), "Morvek Rendomat");
    EXPECT_EQ(Text(about, "lblVersion"), "Version 1.6");
    EXPECT_EQ(Text(about, "lblDate"), "Apr 3, 2013");
    EXPECT_EQ(Text(about, "lblDonation"), "DONATION");
    EXPECT_EQ(about.size(), QSize(387, 339));
    EXPECT_EQ(context.Windows.Window(AppWindowId::About), &about);
}

TEST_F(OtherWindowsTest, AboutLinksCarryTheLanguageName) {
    TFormAbout about(context, &mainWindow);
    // Clicks reach the shell opener the fixture replaced, so each target is appended to opened in
    // click order and nothing is launched; the donation and product links get "?Lang=" plus the
    // language name, the FFmpeg site gets no suffix.
    QTest::mouseClick(about.findChild<QLabel*>("lblDonation"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lblWWW"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lblWwwFFmpeg"), Qt::LeftButton);
    const std::vector<std::string> english = {std::string(DonationPageAddress) + "?Lang=English",
                                              std::string(ProductPageAddress) + "?Lang=English",
                                              FFmpegSiteAddress};
    EXPECT_EQ(opened, english);

    // The name exactly as the language file writes it.
    ASSERT_TRUE(SwitchLanguage("Polish", langs, strings, params.LanguageIni, observers));
    // Cleared so the Polish expectations see only the clicks made after the switch.
    opened.clear();
    QTest::mouseClick(about.findChild<QLabel*>("lblDonation"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lblWwwMediaInfo"), Qt::LeftButton);
    const std::vector<std::string> polish = {std::string(DonationPageAddress) + "?Lang=Polish",
                                             MediaInfoSiteAddress};
    EXPECT_EQ(opened, polish);
    // The already open window follows the switch through the observers, so its title no longer
    // reads "About".
    EXPECT_NE(about.windowTitle(), "About");
}

TEST_F(OtherWindowsTest, AboutClosesOnTheKeyThatOpensItAndOnEsc) {
    TFormAbout about(context, &mainWindow);
    mainWindow.show();
    // Each round shows the window again through the registry and waits until it is active before
    // sending the key, so both Ctrl+Shift+F1 and Esc are tried on a visible window; the failure
    // message names the combination.
    for (QKeyCombination keys :
         {QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_F1), QKeyCombination(Qt::Key_Escape)}) {
        context.Windows.Show(AppWindowId::About);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(about.isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

// The encoder asked is the one a run would use, once, when the window is first shown; the
// library is the one a probe would use.
TEST_F(OtherWindowsTest, AboutShowsTheVersionsInUseAskedOnce) {
    const fs::path calls = dir / "calls";
    params.FFmpegExe = (dir / "encoder").string();
    // The script appends its arguments to the calls file on every run and prints a version line;
    // owner_all is added so it can be executed.
    morvek::test::WriteFile(params.FFmpegExe, "#!/bin/sh\necho \"$@\" >> '" + calls.string() +
                                                  "'\necho 'ffmpeg version 7.1-stand-in "
                                                  "Copyright (c) 2000-2024'\n");
    fs::permissions(params.FFmpegExe, fs::perms::owner_all, fs::perm_options::add);
    TFormAbout about(context, &mainWindow);
    EXPECT_FALSE(fs::exists(calls)) << "not asked before the window shows";
    mainWindow.show();
    context.Windows.Show(AppWindowId::About);
    // Only the version word that follows "ffmpeg version" ends up in the label.
    EXPECT_EQ(Text(about, "lblFFmpegVersionInfo2"), "7.1-stand-in");
    const std::string library = MediaInfoLibraryInfoVersion(params.MediaInfoDll);
    ASSERT_TRUE(library.starts_with("MediaInfoLib - v")) << library;
    EXPECT_EQ(Text(about, "lblMediaInfoVersionInfo").toStdString(),
              "MediaInfo " + library.substr(16));
    about.hide();
    context.Windows.Show(AppWindowId::About);
    // Hiding and showing again must not rerun the encoder: the file holds exactly one "-version"
    // line.
    EXPECT_EQ(morvek::test::ReadFile(calls), "-version\n");
}

// An encoder that cannot be run leaves a plain text in the user's language.
TEST_F(OtherWindowsTest, AboutSaysSoWhenTheEncoderCannotTell) {
    params.FFmpegExe = (dir / "not runnable").string();
    // No execute bit is added to this script, so starting it fails and the label falls back to its
    // localised text.
    morvek::test::WriteFile(params.FFmpegExe, "#!/bin/sh\necho ffmpeg version 1.0\n");
    TFormAbout about(context, &mainWindow);
    context.Windows.Show(AppWindowId::About);
    EXPECT_EQ(Text(about, "lblFFmpegVersionInfo2"), "(version unknown)");
    ASSERT_TRUE(SwitchLanguage("German", langs, strings, params.LanguageIni, observers));
    EXPECT_EQ(Text(about, "lblFFmpegVersionInfo2"), "(Version unbekannt)");
}

TEST_F(OtherWindowsTest, AboutOpensCentredOnTheMainWindow) {
    TFormAbout about(context, &mainWindow);
    mainWindow.show();
    context.Windows.Show(AppWindowId::About);
    const QPoint delta = about.frameGeometry().center() - mainWindow.frameGeometry().center();
    // A Manhattan distance of up to 2 pixels allows for rounding when a size is odd.
    EXPECT_LE(delta.manhattanLength(), 2);
}

} // namespace
} // namespace rendomat
