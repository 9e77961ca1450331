// Starting and closing the converter: what the first start creates, what closing writes, and
// what the next start takes back from it.

#include "MainWindowFixture.h"

#include "common/RB_Strings.h"
#include "platform/Ini.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

TEST_F(MainWindowTest, CloseWritesSettingsAndLastSessionAndTheNextStartRestoresThem) {
    fs::remove_all(programDir / "profiles");
    const std::string ini = (programDir / "rendomat.ini").string();
    const std::string last = (programDir / "profiles" / "__Last.ini").string();
    QPoint frameCorner; // the stored position is the frame's, title bar included
    {
        TFormMain& form = Start();
        EXPECT_TRUE(fs::is_directory(programDir / "profiles"));
        form.setGeometry(40, 50, 700, 500);
        form.show();
        Find<QComboBox>("cbOutputExists")->setCurrentIndex(2);
        Find<QRadioButton>("rbOutDir")->click();
        Find<QLineEdit>("edOutDir")->setText(QString::fromStdString(tmp.str()));
        Find<QComboBox>("cbAviVideoCodec")->setCurrentIndex(AviCodecIndex::XviD);
        Find<QComboBox>("cbAudioBitrate")->setEditText(QStringLiteral("192"));
        Find<QTableView>("lv")->setColumnWidth(1, 333);
        Act("actShowHideBottomPanel")->trigger();
        ASSERT_TRUE(SwitchLanguage("German", *Ctx().LangList, *Ctx().Strings,
                                   Ctx().Params->LanguageIni, *Ctx().LangObservers));
        EXPECT_NE(Act("actConvert")->text().toStdString(), "Convert checked files");
        EXPECT_FALSE(fs::exists(ini));
        frameCorner = form.pos();
        form.close();
        EXPECT_TRUE(form.Closed());
        EXPECT_TRUE(fs::exists(ini));
        EXPECT_TRUE(fs::exists(last));
    }
    program.reset();

    TFormMain& form = Start();
    EXPECT_EQ(form.pos(), frameCorner);
    EXPECT_EQ(form.size(), QSize(700, 500));
    EXPECT_EQ(Ctx().Params->LanguageIni, "German.ini");
    EXPECT_EQ(Act("actConvert")->text().toStdString(), Ctx().Strings->Main.actConvert);
    EXPECT_NE(Ctx().Strings->Main.actConvert, "Convert checked files");
    EXPECT_EQ(Find<QComboBox>("cbOutputExists")->currentIndex(), 2);
    EXPECT_TRUE(Find<QRadioButton>("rbOutDir")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("edOutDir")->text().toStdString(), tmp.str());
    EXPECT_EQ(Find<QTableView>("lv")->columnWidth(1), 333);
    EXPECT_TRUE(Find<QWidget>("pnBottom")->isHidden());
    EXPECT_EQ(Ctx().Encoder->AVI.VideoCodec, AviCodecIndex::XviD);
    EXPECT_EQ(Find<QComboBox>("cbAviVideoCodec")->currentIndex(), AviCodecIndex::XviD);
    EXPECT_EQ(Ctx().Encoder->AUDIO.AudioBitrate, "192");
}

// A settings file or profile too large to be one is told of by name and not read, at the start
// as when loaded, and left as it was when the window closes: the window does not replace it
// with its own few keys.
TEST_F(MainWindowTest, OversizedSettingsFileAndProfileAreToldOfAndLeftAsTheyWere) {
    const fs::path ini = programDir / "rendomat.ini";
    const fs::path last = programDir / "profiles" / "__Last.ini";
    const std::string oversized =
        "[MAIN]\r\nLeft=5\r\nTop=5\r\n;" +
        std::string(static_cast<std::size_t>(morvek::platform::kIniFileLimitBytes), 'x');
    fs::create_directories(last.parent_path());
    morvek::test::WriteFile(ini, oversized);
    morvek::test::WriteFile(last, oversized);

    TFormMain& form = Start();
    std::vector<std::string> told;
    for (const RecordedMessage& message : DialogService::instance().messages())
        told.push_back(message.text.toStdString());
    for (const fs::path& file : {ini, last}) {
        const std::string expected =
            morvek::FmtMsg(Ctx().Strings->Main.FileTooLarge, file.string(), "16");
        EXPECT_EQ(std::count(told.begin(), told.end(), expected), 1) << expected;
    }
    EXPECT_NE(form.pos(), QPoint(5, 5));
    const fs::path chosen = tmp / "chosen.ini";
    morvek::test::WriteFile(chosen, oversized);
    DialogService::instance().setNextFileName(QString::fromStdString(chosen.string()));
    Act("actLoadProfile")->trigger();
    ASSERT_FALSE(DialogService::instance().messages().empty());
    EXPECT_EQ(DialogService::instance().messages().back().text.toStdString(),
              morvek::FmtMsg(Ctx().Strings->Main.FileTooLarge, chosen.string(), "16"));
    form.close();
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(morvek::test::ReadFile(ini) == oversized);
    EXPECT_TRUE(morvek::test::ReadFile(last) == oversized);
}

// A size beyond any screen in the settings file opens at most as large as the screen's
// available area, so the controls stay reachable and the size written back is a sane one.
TEST_F(MainWindowTest, StoredSizeBeyondTheScreenOpensWithinIt) {
    morvek::test::WriteFile(programDir / "rendomat.ini",
                            "[MAIN]\r\nLeft=0\r\nTop=0\r\nWidth=2147483647\r\n"
                            "Height=2147483647\r\n");
    TFormMain& form = Start();
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(form.size(), area.expandedTo(form.minimumSize()));
}

TEST_F(MainWindowTest, CommandLineFileIsAddedOnlyWhenItExists) {
    const fs::path clip = tmp / "clip.flv";
    morvek::test::WriteFile(clip, "not really video");
    Start(clip.string());
    ASSERT_EQ(Ctx().InputList->Count(), 1);
    EXPECT_EQ(Ctx().InputList->Entry(0).FullPath(), clip.string());
    program.reset();

    Start((tmp / "missing.flv").string());
    EXPECT_EQ(Ctx().InputList->Count(), 0);
}

TEST_F(MainWindowTest, UnwritableProgramFolderStillCloses) {
    TFormMain& form = Start();
    fs::remove_all(programDir / "profiles");
    morvek::test::WriteFile(programDir / "profiles", "a file where the folder was");
    fs::create_directory(programDir / "rendomat.ini"); // a folder where the file goes
    form.close();
    EXPECT_TRUE(form.Closed());
}

// The program entry shows the main window before it makes the other six; a close before they
// exist must still work, and once the main window has painted they all exist, hidden.
TEST_F(MainWindowTest, OtherWindowsFollowTheMainWindowsFirstPaint) {
    using Timing = RendomatProgram::OtherWindows;
    program = std::make_unique<RendomatProgram>(programDir.string(), StartArguments{},
                                                RendomatProgram::DefaultWindows(),
                                                Timing::AfterMainWindowPainted);
    EXPECT_FALSE(program->OtherWindowsCreated());
    EXPECT_EQ(Ctx().Windows.Progress, nullptr);
    program->Main().close();
    EXPECT_TRUE(program->Main().Closed());
    program.reset();

    program = std::make_unique<RendomatProgram>(programDir.string(), StartArguments{},
                                                RendomatProgram::DefaultWindows(),
                                                Timing::AfterMainWindowPainted);
    program->Main().show();
    QElapsedTimer waited;
    waited.start();
    while (!program->OtherWindowsCreated() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(program->OtherWindowsCreated());
    for (int id = 0; id < AppWindowCount; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(Ctx().Windows.Window(static_cast<AppWindowId>(id)), nullptr);
        EXPECT_FALSE(Ctx().Windows.IsVisible(static_cast<AppWindowId>(id)));
    }
    EXPECT_NE(Ctx().Windows.Progress, nullptr);
    EXPECT_NE(Ctx().Windows.FileInfo, nullptr);
}

} // namespace
} // namespace rendomat::test
