// An encoder that is there but cannot be started (a copy without its execute bit, as an archive
// unpacked without modes leaves it): every way from a window to the probe ends in a message box
// and the converter goes on with its list.

#include "MainWindowFixture.h"

#include "platform/Paths.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

class EncoderStartFailureTest;
using Step = void (EncoderStartFailureTest::*)();

struct FailurePath {
    const char* name;
    Step before; // done while the encoder still starts; null: nothing
    Step act;    // done once it no longer does
};

class EncoderStartFailureTest : public MainWindowTest,
                                public ::testing::WithParamInterface<FailurePath> {
public:
    void SelectFirstRow() { Find<QTableView>("lv")->selectRow(0); }
    void FocusFirstRow() {
        auto* lv = Find<QTableView>("lv");
        lv->setCurrentIndex(lv->model()->index(0, 0));
    }
    void ToggleFileInfo() { Act("actShowHideFileInfo")->trigger(); }
    void ToggleCmdLine() { Act("actShowCmdLine")->trigger(); }
    void ShowFileInfoOfFirstRow() {
        SelectFirstRow();
        ToggleFileInfo();
    }
    void PickSecondAudioStream() {
        auto* box = FileInfoWindow()->findChild<QComboBox*>("cbAudioStreamNo");
        ASSERT_EQ(box->count(), 2);
        box->setCurrentIndex(1);
    }
    void SaveFileInfoReport() {
        DialogService::instance().setNextFileName(
            QString::fromStdString((tmp / "report.txt").string()));
        FileInfoWindow()->findChild<QPushButton*>("btnSave")->click();
    }

protected:
    QWidget* FileInfoWindow() { return dynamic_cast<QWidget*>(Ctx().Windows.FileInfo); }

    // A real copy of the encoder in the program folder, where the converter looks first.
    fs::path InstallEncoder() {
        const fs::path encoder = programDir / "tools" / "FFmpeg" / "ffmpeg";
        fs::create_directories(encoder.parent_path());
        fs::copy_file(morvek::platform::FindInSearchPath("ffmpeg"), encoder);
        return encoder;
    }
    static void TakeExecuteBit(const fs::path& file) {
        fs::permissions(file,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::remove);
    }
};

TEST_P(EncoderStartFailureTest, EndsInAMessageBoxAndTheConverterGoesOn) {
    const fs::path encoder = InstallEncoder();
    const fs::path clip = morvek::test::MakeTwoAudioClip(tmp / "two audio.mkv");
    TFormMain& form = Start();
    form.AddToList(clip.string());
    if (GetParam().before != nullptr)
        (this->*GetParam().before)();
    ASSERT_TRUE(DialogService::instance().messages().empty());

    TakeExecuteBit(encoder);
    (this->*GetParam().act)();

    const auto& messages = DialogService::instance().messages();
    ASSERT_FALSE(messages.empty());
    for (const RecordedMessage& message : messages)
        EXPECT_TRUE(message.text.startsWith(QStringLiteral("System Error.  Code: ")))
            << message.text.toStdString();
    EXPECT_EQ(Ctx().InputList->Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    WindowPaths, EncoderStartFailureTest,
    ::testing::Values(FailurePath{"RowClick", nullptr, &EncoderStartFailureTest::SelectFirstRow},
                      FailurePath{"FileInfoKey", nullptr, &EncoderStartFailureTest::ToggleFileInfo},
                      FailurePath{"CmdLinePreview", &EncoderStartFailureTest::FocusFirstRow,
                                  &EncoderStartFailureTest::ToggleCmdLine},
                      FailurePath{"FileInfoStreamChoice",
                                  &EncoderStartFailureTest::ShowFileInfoOfFirstRow,
                                  &EncoderStartFailureTest::PickSecondAudioStream},
                      FailurePath{"FileInfoSave", &EncoderStartFailureTest::ShowFileInfoOfFirstRow,
                                  &EncoderStartFailureTest::SaveFileInfoReport}),
    [](const ::testing::TestParamInfo<FailurePath>& info) { return info.param.name; });

} // namespace
} // namespace rendomat::test
