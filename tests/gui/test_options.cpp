// The Options window: the desktop shortcut against a temporary home folder, and the language
// choice that re-captions every window at once.

#include "rendomat/ui/Options.h"

#include "other_windows_fixture.h"
#include "platform/Shortcuts.h"
#include "rendomat/ui/About.h"
#include "rendomat/ui/cmdline/CmdLine.h"
#include "rendomat/ui/errors/Errors.h"
#include "rendomat/ui/fileinfo/FileInfo.h"
#include "rendomat/ui/progress/Progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace rendomat {
namespace {

namespace fs = std::filesystem;
using test::OtherWindowsTest;

class OptionsTest : public OtherWindowsTest {
protected:
    morvek::test::ScopedTempHome home;
    fs::path Link() const { return home / "Desktop" / morvek::platform::DesktopShortcutName; }
};

TEST_F(OptionsTest, DesktopShortcutCheckBoxFollowsAndChangesTheFile) {
    TFormOptions options(context, &mainWindow);
    // The target is set before the window is shown, so the link written on the first click points
    // at programDir + "/rendomat", which the check after the click looks for.
    options.SetShortcutTarget(programDir + "/rendomat");
    auto* box = options.findChild<QCheckBox*>("chShortcutDesktop");
    ASSERT_NE(box, nullptr);
    // Showing the window sets the check box from whether the link exists under home. Nothing
    // exists yet, so the box starts unchecked.
    context.Windows.Show(AppWindowId::Options);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(fs::exists(Link())) << "showing the state creates nothing";

    // The click lands 5 pixels from the box's left end, halfway down, so it falls inside the box
    // whatever its width.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    ASSERT_TRUE(fs::exists(Link()));
    EXPECT_NE(morvek::test::ReadFile(Link()).find(programDir + "/rendomat"), std::string::npos);
    // The link's Icon line must hold this full path under the temporary home, and the image there
    // must be 256 by 256.
    const fs::path icon = home / ".local/share/icons/hicolor/256x256/apps/morvek-rendomat.png";
    EXPECT_NE(morvek::test::ReadFile(Link()).find("\nIcon=" + icon.string() + "\n"),
              std::string::npos);
    EXPECT_EQ(QImage(QString::fromStdString(icon.string())).size(), QSize(256, 256));

    // A second click unchecks the box and must remove the link.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_FALSE(fs::exists(Link()));

    // A shortcut made outside the program shows at the next opening, and is left alone.
    context.Windows.Hide(AppWindowId::Options);
    // While the window is hidden, the link is made directly with a different target, as another
    // program would make it.
    morvek::platform::CreateShortcut("Morvek Rendomat", programDir + "/other", "Desktop",
                                     morvek::platform::DesktopShortcutName);
    context.Windows.Show(AppWindowId::Options);
    // The next showing ticks the box for the existing link and leaves its target at /other rather
    // than rewriting it.
    EXPECT_TRUE(box->isChecked());
    EXPECT_NE(morvek::test::ReadFile(Link()).find(programDir + "/other"), std::string::npos);
}

TEST_F(OptionsTest, LanguageListOffersTheFilesAndSelectsTheOneInUse) {
    // The language is chosen before the window is built, because the list picks its current entry
    // from params.LanguageIni when it fills.
    params.LanguageIni = "German.ini";
    TFormOptions options(context, &mainWindow);
    auto* box = options.findChild<QComboBox*>("cbLanguage");
    // The count follows langs.Count(). With the empty list below, one entry, English, still
    // remains.
    ASSERT_EQ(static_cast<std::size_t>(box->count()), langs.Count());
    EXPECT_EQ(box->currentText(), "German");
    EXPECT_EQ(params.LanguageIni, "German.ini") << "filling the list switches nothing";

    // Without language files only the design entry is there.
    TLangIniList none;
    context.LangList = &none;
    // The second window is built after the context points at the empty list, so it fills from that
    // list.
    TFormOptions bare(context, &mainWindow);
    auto* bareBox = bare.findChild<QComboBox*>("cbLanguage");
    ASSERT_EQ(bareBox->count(), 1);
    EXPECT_EQ(bareBox->currentText(), "English");
}

TEST_F(OptionsTest, LanguageChoiceReCaptionsEveryWindowAndKeepsTheChoices) {
    TFormOptions options(context, &mainWindow);
    TFormAbout about(context, &mainWindow);
    TFormFileInfo fileInfo(context, &mainWindow);
    TFormCmdLine cmdLine(context, &mainWindow);
    TFormProgress progress(context, &mainWindow);
    TFormErrors errors(context, &mainWindow);
    progress.show();
    errors.show();
    fileInfo.SetProber([](const std::string&) { return ProbeResult{}; });
    ProbeResult probe{};
    probe.FileName = "/clips/a.mkv";
    probe.VideoCount = 1;
    probe.AudioCount = 2;
    // The audio choice is moved off its first entry (index 1), so the test can check after the
    // switch that re-captioning keeps it.
    fileInfo.UpdateList(probe, 2, 1);
    auto* audioChoice = fileInfo.findChild<QComboBox*>("cbAudioStreamNo");
    ASSERT_EQ(audioChoice->currentIndex(), 1);

    auto* box = options.findChild<QComboBox*>("cbLanguage");
    // Selecting an entry in the combo box is enough to switch params.LanguageIni and re-caption
    // every window already built. About, file info and command line were never shown.
    box->setCurrentIndex(box->findText("Polish"));
    EXPECT_EQ(params.LanguageIni, "Polish.ini");
    EXPECT_EQ(options.windowTitle(), "Opcje");
    EXPECT_EQ(about.windowTitle(), "O programie");
    EXPECT_EQ(progress.windowTitle(), "Konwersja");
    EXPECT_EQ(errors.windowTitle(), QString::fromUtf8("Błędy"));
    EXPECT_EQ(progress.findChild<QLabel*>("lblStatusDesc")->text(),
              QString::fromStdString(strings.Progress.lblStatus));
    EXPECT_EQ(fileInfo.windowTitle(), QString::fromUtf8("Właściwości pliku wideo"));
    // Captions without a fixed text here are compared against the switched strings table, and the
    // next check makes sure this one is not the English text.
    EXPECT_EQ(cmdLine.windowTitle(), QString::fromStdString(strings.Main.CommandLineInfo));
    EXPECT_NE(cmdLine.windowTitle(), "FFmpeg command-line parameters");
    EXPECT_EQ(fileInfo.findChild<QLabel*>("lblFileSizeDesc")->text(),
              QString::fromStdString(strings.FileInfo.lblFileSize));
    EXPECT_EQ(audioChoice->currentIndex(), 1);
    EXPECT_EQ(box->currentText(), "Polish");
    // The file name label keeps its content through the switch. It shows only the last part of the
    // probed path.
    EXPECT_EQ(fileInfo.findChild<QLabel*>("lblFileName")->text(), "a.mkv");
}

TEST_F(OptionsTest, ClosesOnF12AndOnEsc) {
    TFormOptions options(context, &mainWindow);
    mainWindow.show();
    // Before each key, the window is shown again and the test waits until it is active, so the key
    // click reaches it.
    for (Qt::Key key : {Qt::Key_F12, Qt::Key_Escape}) {
        context.Windows.Show(AppWindowId::Options);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
        QTest::keyClick(&options, key);
        EXPECT_FALSE(options.isVisible()) << key;
    }
}

} // namespace
} // namespace rendomat
