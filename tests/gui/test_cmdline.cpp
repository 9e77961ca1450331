// The command-line preview window.

#include "rendomat/ui/cmdline/CmdLine.h"

#include "other_windows_fixture.h"

#include <QPlainTextEdit>
#include <QTest>

namespace rendomat {
namespace {

using test::OtherWindowsTest;

TEST_F(OtherWindowsTest, CmdLineShowsTheTextWithItsCaptionAndClosesOnEsc) {
    TFormCmdLine window(context, &mainWindow);
    ASSERT_EQ(context.Windows.CmdLine, &window);
    mainWindow.show();
    strings.Main.CommandLineInfo = "Parametry";
    const std::string text = "-y -i <input_file> -c:v libx264 <output_file>\r\n\r\n-pass 2";
    // The caption is set after construction and still shows, so ShowPreviewText reads it from
    // strings at preview time.
    context.Windows.CmdLine->ShowPreviewText(text);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Parametry");
    // "\r\n" line ends appear as "\n" in the memo.
    EXPECT_EQ(window.Memo()->toPlainText(), QString::fromStdString(text).replace("\r\n", "\n"));
    EXPECT_TRUE(window.Memo()->isReadOnly());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The window can be shown before anything was previewed in it.
TEST_F(OtherWindowsTest, CmdLineHasItsCaptionBeforeTheFirstPreview) {
    ASSERT_TRUE(SwitchLanguage("German", langs, strings, params.LanguageIni, observers));
    TFormCmdLine window(context, &mainWindow);
    // The language was switched before construction, so the constructor itself sets the German
    // caption without any preview.
    EXPECT_EQ(window.windowTitle(), "FFmpeg-Befehlszeilenparameter");
}

} // namespace
} // namespace rendomat
