// The main window's own behaviour: enabled states from the list, Esc, hiding with the other
// windows, the bottom panel, the output folder buttons, and the encoder controls following the
// settings both ways.

#include "MainWindowFixture.h"

#include "platform/SettingsFolder.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kListActions[] = {
    "actCheckAll", "actInvertSelection", "actShowHideFileInfo", "actConvert",
    "actSaveBAT",  "actRemoveChecked",   "actExploreDirectory"};

TEST_F(MainWindowTest, EmptyListDisablesEveryListAction) {
    Start();
    for (const char* name : kListActions)
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    EXPECT_EQ(Act("actExploreDirectory")->text().toStdString(), "Open directory \"\"");
}

TEST_F(MainWindowTest, RowsWithoutChecksEnableOnlyTheWholeListActions) {
    TFormMain& form = Start();
    form.AddToList((tmp / "a.flv").string());
    form.AddToList((tmp / "b.avi").string());
    EXPECT_TRUE(Act("actConvert")->isEnabled());
    Act("actInvertSelection")->trigger(); // flips the check marks: none checked now
    for (const char* name : {"actConvert", "actSaveBAT", "actRemoveChecked"})
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    for (const char* name : {"actCheckAll", "actInvertSelection", "actShowHideFileInfo"})
        EXPECT_TRUE(Act(name)->isEnabled()) << name;

    auto* lv = Find<QTableView>("lv");
    lv->selectRow(1);
    form.lvClick();
    EXPECT_TRUE(Act("actExploreDirectory")->isEnabled());
    EXPECT_EQ(Act("actExploreDirectory")->text().toStdString(),
              "Open directory \"" + tmp.str() + "\"");
}

// Space toggles the mark of the row that has the cursor, whichever cell the cursor is in: after
// a click on a file name or a move with the arrow keys it is seldom the first one.
TEST_F(MainWindowTest, SpaceTogglesTheCurrentRowsMarkFromAnyColumn) {
    TFormMain& form = Start();
    form.AddToList((tmp / "a.flv").string());
    form.AddToList((tmp / "b.avi").string());
    form.show();
    auto* lv = Find<QTableView>("lv");
    lv->setFocus();
    Act("actInvertSelection")->trigger();
    const auto checked = [&](int row) {
        return lv->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    for (int column = 0; column < lv->model()->columnCount(); ++column) {
        lv->setCurrentIndex(lv->model()->index(0, column));
        QTest::keyClick(lv, Qt::Key_Space);
        EXPECT_TRUE(checked(0)) << "column " << column;
        EXPECT_TRUE(Act("actConvert")->isEnabled()) << "the enabled states follow the mark";
        QTest::keyClick(lv, Qt::Key_Space);
        EXPECT_FALSE(checked(0)) << "column " << column;
        EXPECT_FALSE(checked(1));
    }

    // A click on the file name, then down with the arrow key: the second row's mark.
    const QRect name = lv->visualRect(lv->model()->index(0, 1));
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    QTest::keyClick(lv, Qt::Key_Down);
    QTest::keyClick(lv, Qt::Key_Space);
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
}

TEST_F(MainWindowTest, DroppedFilesAreSortedListFilesLoadedAndDraggedRowsSwapTexts) {
    TFormMain& form = Start();
    auto* lv = Find<QTableView>("lv");
    morvek::test::WriteFile(tmp / "A.lst", (tmp / "x.flv").string() + "\r\n");
    fs::create_directory(tmp / "folder.avi");
    // A named pipe would hold the encoder for ever: refused with a message.
    ASSERT_EQ(mkfifo((tmp / "pipe.avi").c_str(), 0600), 0);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString((tmp / "c.avi").string())),
                   QUrl::fromLocalFile(QString::fromStdString((tmp / "folder.avi").string())),
                   QUrl::fromLocalFile(QString::fromStdString((tmp / "pipe.avi").string())),
                   QUrl::fromLocalFile(QString::fromStdString((tmp / "A.lst").string())),
                   QUrl::fromLocalFile(QString::fromStdString((tmp / "b.flv").string())),
                   QUrl(QStringLiteral("https://example.org/d.flv"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lv->viewport(), &drop);
    delete data;
    std::vector<std::string> names;
    for (const InputFileEntry& entry : Ctx().InputList->Entries())
        names.push_back(entry.Texts.FileName);
    EXPECT_EQ(names, (std::vector<std::string>{"x.flv", "b.flv", "c.avi"}));
    EXPECT_TRUE(Act("actConvert")->isEnabled());
    const auto& messages = DialogService::instance().messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text.toStdString(),
              "\"" + (tmp / "pipe.avi").string() +
                  "\" was not added: it is not a file but a named pipe, a device or a folder, "
                  "which the encoder would wait on without end.");

    // Row 1 (checked) dragged onto row 3 (unchecked): texts swap, check marks stay.
    Ctx().InputList->SetChecked(2, false);
    lv->selectRow(0);
    form.lvDragDrop(2);
    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.FileName, "c.avi");
    EXPECT_EQ(Ctx().InputList->Entry(2).Texts.FileName, "x.flv");
    EXPECT_TRUE(Ctx().InputList->Entry(0).Checked);
    EXPECT_FALSE(Ctx().InputList->Entry(2).Checked);
    EXPECT_EQ(lv->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// The shell-script filter of the export dialog and the message about list rows that a list
// file cannot hold are in the user's language.
TEST_F(MainWindowTest, ExportFilterAndLeftOutRowsSpeakTheUsersLanguage) {
    morvek::test::WriteFile(programDir / "rendomat.ini", "[MAIN]\r\nLanguageIni=German.ini\r\n");
    TFormMain& form = Start();
    form.AddToList((tmp / "one.avi").string());
    form.AddToList((tmp / "line\nbreak.avi").string());
    auto& dialogs = DialogService::instance();

    dialogs.setNextFileName("");
    Act("actSaveBAT")->trigger();
    ASSERT_FALSE(dialogs.fileRequests().empty());
    EXPECT_EQ(dialogs.fileRequests().back().filter.split(";;"),
              QStringList({"Shell-Skripte (*.sh)", "Batch-Dateien (*.bat)"}));

    dialogs.setNextFileName(QString::fromStdString((tmp / "list.lst").string()));
    Act("actSaveFileList")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().text.toStdString(),
              "Diese Dateien wurden nicht in der Dateiliste gespeichert, weil ihre Namen einen "
              "Zeilenumbruch enthalten:\n" +
                  (tmp / "line|break.avi").string());
}

TEST_F(MainWindowTest, AddFilesDialogStartsInTheProgramFolderAndThenWhereTheLastFileCameFrom) {
    Start();
    DialogService& dialogs = DialogService::instance();
    dialogs.setNextFileNames({QString::fromStdString((tmp / "one.mkv").string()),
                              QString::fromStdString((tmp / "notes.txt").string())});
    Act("actAddFiles")->trigger();
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].directory.toStdString(), programDir.string());
    EXPECT_TRUE(dialogs.fileRequests()[0].filter.startsWith(
        QStringLiteral("Flash video files (FLV, SWF) (*.flv *.swf *.f4v *.f4p)")));
    EXPECT_EQ(Ctx().InputList->Count(), 1);
    Act("actAddFiles")->trigger();
    EXPECT_EQ(dialogs.fileRequests()[1].directory.toStdString(), tmp.str());
}

// The filters keep their order and texts, with every file last; the dialog opens with the filter
// the user chose last (at first every supported file), also after a restart.
TEST_F(MainWindowTest, AddFilesDialogOffersEveryFileAndOpensWithTheFilterChosenLast) {
    DialogService& dialogs = DialogService::instance();
    const auto lastRequest = [&] { return dialogs.fileRequests().back(); };
    TFormMain& form = Start();
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    const QStringList filters = lastRequest().filter.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 4);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Flash video files (FLV, SWF) (")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("Flash audio files (F4A, F4B) (")));
    EXPECT_TRUE(filters[2].startsWith(QStringLiteral("All supported files (*.webm *.avi")));
    EXPECT_EQ(filters[3], QStringLiteral("All files (*)"));
    EXPECT_EQ(lastRequest().selectedFilter, filters[2]);

    // Cancelled: the choice is not taken.
    dialogs.setNextChosenFilter(filters[0]);
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    EXPECT_EQ(lastRequest().selectedFilter, filters[2]);

    dialogs.setNextChosenFilter(filters[3]);
    dialogs.setNextFileNames({QString::fromStdString((tmp / "one.mkv").string())});
    Act("actAddFiles")->trigger();
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    EXPECT_EQ(lastRequest().selectedFilter, filters[3]);
    form.close();
    program.reset();

    Start();
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    EXPECT_EQ(lastRequest().selectedFilter, filters[3]);
}

// An installed program's folder holds none of the user's media: the Add files dialog opens in
// the user's videos folder (a folder chosen later is still remembered).
TEST_F(MainWindowTest, InstalledProgramOpensTheAddFilesDialogInTheUsersVideosFolder) {
    morvek::test::ScopedTempHome home;
    morvek::test::WriteFile(programDir / morvek::platform::InstalledMarkerName, "");
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(home / "Filme");
    morvek::test::WriteFile(home / ".config" / "user-dirs.dirs",
                            "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
    DialogService& dialogs = DialogService::instance();
    Start();
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    EXPECT_EQ(dialogs.fileRequests().back().directory.toStdString(), (home / "Filme").string());
    program.reset();

    // Without a configured videos folder: the home folder.
    std::filesystem::remove(home / ".config" / "user-dirs.dirs");
    Start();
    dialogs.setNextFileNames({});
    Act("actAddFiles")->trigger();
    EXPECT_EQ(dialogs.fileRequests().back().directory.toStdString(), home.str());
    program.reset(); // it writes its settings into the home folder
}

// The launcher opens the converter on the page of its button: the command line's page wins over
// the stored one; a value naming no page leaves the stored one.
TEST_F(MainWindowTest, OutputFormatOptionChoosesTheOutputPage) {
    morvek::test::WriteFile(programDir / "rendomat.ini", "[MAIN]\r\nOutputFormat=MPG\r\n");
    const struct {
        std::vector<std::string> arguments;
        int page; // of pcVideoFormat: 0 AVI, 1 MPG
    } cases[] = {
        {{"--output-format", "AVI"}, 0},
        {{"--output-format=avi"}, 0},
        {{"--output-format", "DVD"}, 1},
        {{}, 1},
    };
    for (const auto& c : cases) {
        StartWith(ParseStartArguments(c.arguments));
        EXPECT_EQ(Find<QTabWidget>("pcVideoFormat")->currentIndex(), c.page)
            << (c.arguments.empty() ? "" : c.arguments.back());
        EXPECT_EQ(IsMpg(*Ctx().Encoder), c.page == 1);
        program.reset();
    }
    morvek::test::WriteFile(programDir / "rendomat.ini", "[MAIN]\r\nOutputFormat=AVI\r\n");
    StartWith(ParseStartArguments({"--output-format", "mpg"}));
    EXPECT_EQ(Find<QTabWidget>("pcVideoFormat")->currentIndex(), 1);

    // The file to put on the list is the first argument that is not the option or its value.
    EXPECT_EQ(ParseStartArguments({"--output-format", "MPG", "clip.avi", "x"}).File, "clip.avi");
    EXPECT_EQ(ParseStartArguments({"clip.avi", "--output-format=MPG"}).File, "clip.avi");
    EXPECT_FALSE(ParseStartArguments({"clip.avi", "--output-format"}).OutputFormat);
}

TEST_F(MainWindowTest, EscClosesTheProgramExceptDuringAConversion) {
    TFormMain& form = Start();
    form.show();
    Ctx().State->Converting = true;
    Act("actEsc")->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Closed());

    Ctx().State->Converting = false;
    QSignalSpy closed(&form, &TFormMain::closed);
    Act("actEsc")->trigger();
    EXPECT_TRUE(form.Closed());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainWindowTest, HidingTheMainWindowHidesOptionsAndAboutButShowingBringsNeitherBack) {
    TFormMain& form = Start();
    QWidget* options = Ctx().Windows.Window(AppWindowId::Options);
    QWidget* about = Ctx().Windows.Window(AppWindowId::About);
    QWidget* fileInfo = Ctx().Windows.Window(AppWindowId::FileInfo);
    ASSERT_TRUE(options && about && fileInfo);
    form.show();
    Act("actShowOptions")->trigger();
    Act("actAbout")->trigger();
    Ctx().Windows.Show(AppWindowId::FileInfo);
    ASSERT_TRUE(options->isVisible() && about->isVisible());

    Act("actShowHideMainWindow")->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(options->isVisible());
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(fileInfo->isVisible()); // the file information window stays as it is
    EXPECT_EQ(Act("actShowHideMainWindow")->text().toStdString(), "Show main window");

    Act("actShowHideMainWindow")->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(options->isVisible());
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(Act("actShowHideMainWindow")->text().toStdString(), "Minimize to system tray");
}

TEST_F(MainWindowTest, BottomPanelToggleKeepsTheMidPanelDirectlyAboveIt) {
    TFormMain& form = Start();
    form.show();
    auto* lv = Find<QWidget>("lv");
    auto* pnMid = Find<QWidget>("pnMid");
    auto* pnBottom = Find<QWidget>("pnBottom");
    QApplication::processEvents();
    const int listHeight = lv->height();
    EXPECT_EQ(pnMid->geometry().bottom() + 1, pnBottom->geometry().top());

    Act("actShowHideBottomPanel")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(pnBottom->isVisible());
    EXPECT_EQ(lv->height(), listHeight + pnBottom->height());
    EXPECT_EQ(pnMid->geometry().bottom() + 1, form.centralWidget()->height());

    Act("actShowHideBottomPanel")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(pnBottom->isVisible());
    EXPECT_EQ(lv->height(), listHeight);
    EXPECT_EQ(pnMid->geometry().bottom() + 1, pnBottom->geometry().top());
}

TEST_F(MainWindowTest, OutputFolderButtonsStartInTheProgramFolderUnlessTheBoxNamesAFolder) {
    Start();
    auto* rbOutDir = Find<QRadioButton>("rbOutDir");
    auto* edOutDir = Find<QLineEdit>("edOutDir");
    EXPECT_FALSE(Act("actBrowseOutDir")->isEnabled());
    rbOutDir->click();
    ASSERT_TRUE(Act("actBrowseOutDir")->isEnabled());
    EXPECT_TRUE(edOutDir->isEnabled());

    edOutDir->clear();
    Act("actBrowseOutDir")->trigger(); // cancelled
    ASSERT_EQ(browseStarts.size(), 1u);
    EXPECT_EQ(browseStarts[0], programDir.string());
    EXPECT_EQ(edOutDir->text(), QString());

    edOutDir->setText(QStringLiteral("/no/such/folder"));
    Act("actExploreOutDir")->trigger();
    browseAnswer = tmp.str();
    Act("actBrowseOutDir")->trigger();
    EXPECT_EQ(browseStarts.back(), programDir.string());
    EXPECT_EQ(edOutDir->text().toStdString(), tmp.str());
    Act("actExploreOutDir")->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{programDir.string(), tmp.str()}));
}

// Commands that carry an image show it in the menus once a menu has been opened; commands
// without an image stay without one.
TEST_F(MainWindowTest, MenuCommandsCarryTheirImages) {
    TFormMain& form = Start();
    const char* withImages[] = {"actMinimizeToTray", "actLoadFileList", "actSaveFileList",
                                "actLoadProfile",    "actSaveProfile",  "actAbout",
                                "actRemoveChecked",  "actAddFiles",     "actGoToHomePage",
                                "actSaveBAT"};
    emit form.findChild<QMenu*>("popLv")->aboutToShow();
    for (const char* name : withImages)
        EXPECT_FALSE(Act(name)->icon().isNull()) << name;
    for (const char* name : {"actConvert", "actExit", "actShowHideMainWindow", "actCheckAll"})
        EXPECT_TRUE(Act(name)->icon().isNull()) << name;
}

// The Info button opens the encoder's long help: the one that comes with a bundled encoder,
// else the help of the encoder in use, made for the user.
TEST_F(MainWindowTest, InfoButtonOpensTheEncodersHelp) {
    const morvek::test::ScopedTempHome home;
    Start();
    auto* info = Find<QPushButton>("SpeedButton1");
    info->click();
    const fs::path made = home / ".cache/morvek-rendomat/ffmpeg_HELP_long.txt";
    ASSERT_EQ(opened, std::vector<std::string>{made.string()});
    EXPECT_NE(morvek::test::ReadFile(made).find("usage: ffmpeg"), std::string::npos);

    const fs::path bundled = programDir / "tools/FFmpeg/ffmpeg_HELP_long.txt";
    fs::create_directories(bundled.parent_path());
    morvek::test::WriteFile(bundled, "bundled help");
    info->click();
    EXPECT_EQ(opened.back(), bundled.string());
}

TEST_F(MainWindowTest, EncoderControlsAndSettingsFollowEachOther) {
    TFormMain& form = Start();
    EncoderSettings& settings = *Ctx().Encoder;
    auto* codec = Find<QComboBox>("cbAviVideoCodec");
    EXPECT_EQ(codec->currentIndex(), AviCodecIndex::H264);
    EXPECT_TRUE(Find<QComboBox>("cbAviVideoThreads")->isVisibleTo(&form));
    EXPECT_FALSE(Find<QSpinBox>("edResWidth")->isEnabled());

    // Control to settings, and the rules applied at once.
    codec->setCurrentIndex(AviCodecIndex::Copy);
    EXPECT_EQ(settings.AVI.VideoCodec, AviCodecIndex::Copy);
    EXPECT_FALSE(Find<QComboBox>("cbAviVideoBitrate")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("cbResolution")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>("edCropTop")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("chVideoFourcc")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("cbAviVideoThreads")->isVisibleTo(&form));
    Find<QComboBox>("cbAudioBitrate")->setEditText(QStringLiteral("192"));
    EXPECT_EQ(settings.AUDIO.AudioBitrate, "192");

    // An MPG preset takes the audio choices away; Custom gives them back.
    Find<QTabWidget>("pcVideoFormat")->setCurrentIndex(1);
    EXPECT_EQ(settings.MAIN.OutputFormat, OutputFormatKind::MPG);
    EXPECT_FALSE(Find<QCheckBox>("chAudioDontCopy")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("cbAudioTrackNo")->isEnabled());
    Find<QComboBox>("cbMpgVideo")->setCurrentIndex(MpgVideoIndex::Custom);
    EXPECT_TRUE(Find<QComboBox>("cbAudioCodec")->isEnabled());
    EXPECT_EQ(Find<QLabel>("lblMpgInfo")->text().toStdString(), "User settings");

    // Settings to controls (a loaded profile), then the defaults again.
    settings.AUDIO.Volume = 150;
    settings.ADVANCED.AdditionalParams = {"-ss 10", "-t 20"};
    form.WriteEncoderControls();
    EXPECT_EQ(Find<QLabel>("lblAudioVolume")->text().toStdString(), "150 %");
    Act("actSetDefaultEncoderSettings")->trigger();
    EXPECT_EQ(settings, DefaultEncoderSettings());
    EXPECT_EQ(Find<QTabWidget>("pcVideoFormat")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("cbProfile")->currentIndex(), 1);
}

// A preset decides the MPEG version: the disabled box shows the preset's, and the version the
// user chose for User settings is kept for it, through a language switch too.
TEST_F(MainWindowTest, MpegVersionBoxShowsWhatThePresetEncodes) {
    Start();
    const EncoderSettings& settings = *Ctx().Encoder;
    auto* version = Find<QComboBox>("cbMpegVersion");
    auto* format = Find<QComboBox>("cbMpgVideo");
    Find<QTabWidget>("pcVideoFormat")->setCurrentIndex(1);
    format->setCurrentIndex(MpgVideoIndex::Custom);
    version->setCurrentIndex(MpegVersionIndex::Mpeg1);
    ASSERT_EQ(settings.MPG.MPEGVersion, MpegVersionIndex::Mpeg1);

    const struct {
        int preset;
        const char* shown;
    } rows[] = {{MpgVideoIndex::PalVcd, "MPEG-1"},
                {MpgVideoIndex::NtscSvcd, "MPEG-2"},
                {MpgVideoIndex::NtscDvd, "MPEG-2"},
                {MpgVideoIndex::PalDvd, "MPEG-2"}};
    for (const auto& row : rows) {
        format->setCurrentIndex(row.preset);
        EXPECT_FALSE(version->isEnabled()) << row.preset;
        EXPECT_EQ(version->currentText().toStdString(), row.shown) << row.preset;
        EXPECT_EQ(settings.MPG.MPEGVersion, MpegVersionIndex::Mpeg1) << row.preset;
    }
    ASSERT_TRUE(SwitchLanguage("German", *Ctx().LangList, *Ctx().Strings, Ctx().Params->LanguageIni,
                               *Ctx().LangObservers));
    EXPECT_EQ(version->currentText().toStdString(), "MPEG-2");
    EXPECT_EQ(settings.MPG.MPEGVersion, MpegVersionIndex::Mpeg1);

    format->setCurrentIndex(MpgVideoIndex::Custom);
    EXPECT_TRUE(version->isEnabled());
    EXPECT_EQ(version->currentText().toStdString(), "MPEG-1");
}

TEST_F(MainWindowTest, ProgrammaticFillsDoNotReachTheSettings) {
    TFormMain& form = Start();
    Ctx().Encoder->AVI.VideoBitrate = "1000";
    {
        UpdatingControlsScope updating(Ctx());
        Find<QComboBox>("cbAviVideoBitrate")->setEditText(QStringLiteral("55"));
    }
    EXPECT_EQ(Ctx().Encoder->AVI.VideoBitrate, "1000");
    EXPECT_FALSE(Ctx().UpdatingControls);
    form.WriteEncoderControls();
    EXPECT_EQ(Find<QComboBox>("cbAviVideoBitrate")->currentText().toStdString(), "1000");
}

} // namespace
} // namespace rendomat::test
