// The launcher window with its outside world replaced: message boxes, program starts and link
// opening are recorded instead of shown or run.

#include "support/TestSupport.h"
#include "tolvix/AppTable.h"
#include "tolvix/ButtonEx.h"
#include "tolvix/FormMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using namespace tolvix;

namespace {

// Stands in for the launcher's outside world: each service appends to a list instead of warning,
// starting or opening. The callbacks capture this, so a Recorder must outlive every form given its
// services. Each test declares it before its forms, so it is destroyed after them.
struct Recorder {
    std::vector<std::string> warnings;
    std::vector<std::pair<std::vector<std::string>, std::string>> starts;
    std::vector<std::string> urls;

    LauncherServices Services() {
        LauncherServices s;
        s.warn = [this](QWidget*, const std::string& text) { warnings.push_back(text); };
        s.start = [this](const std::vector<std::string>& command, const std::string& dir) {
            starts.emplace_back(command, dir);
        };
        s.openUrl = [this](const std::string& url) { urls.push_back(url); };
        return s;
    }
};

// Looks the button up by object name; findChild gives nullptr when no child has that name.
TButtonEx* Button(TFormMain& form, const char* name) {
    return form.findChild<TButtonEx*>(name);
}

// The events go straight to the widget through sendEvent, with the global position worked out from
// the widget's place on screen. The held argument is the button state during the event.
void Press(QWidget* w, QPoint local, Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A move event carries no button of its own. Passing Qt::NoButton as held makes a move with
// nothing pressed, which must end a drag.
void MoveTo(QWidget* w, QPoint local, Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void Release(QWidget* w, QPoint local) {
    QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Sends a bare event of the given type, such as the loss of the mouse grab or of the window's
// activation.
void Send(QWidget* w, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(TolvixWindow, ButtonsStartTheirConverterOrWarn) {
    TempDir suite;
    const fs::path ini = suite / "tolvix.ini";
    fs::create_directories(suite / "Rendomat");
    WriteFile(suite / "Rendomat" / "rendomat", "#!/bin/sh\n");
    WriteFile(ini, "[Rendomat]\r\nDir=Rendomat\r\nExe=rendomat\r\n");
    Recorder rec;
    TFormMain form(ini.string(), rec.Services());

    Button(form, "btnRendomat")->click();
    ASSERT_EQ(rec.starts.size(), 1u);
    EXPECT_EQ(rec.starts[0].first,
              std::vector<std::string>{(suite / "Rendomat" / "rendomat").string()});
    EXPECT_EQ(rec.starts[0].second, (suite / "Rendomat").string());
    EXPECT_TRUE(rec.warnings.empty());

    // The registry is removed after the form was built, yet the next press still notices. Each
    // press therefore consults the file again.
    fs::remove(ini);
    Button(form, "btnRendomat")->click();
    ASSERT_EQ(rec.warnings.size(), 1u);
    EXPECT_EQ(rec.warnings[0], RunAppMessage(RunVerdict::MissingConfig, ini.string()));
    // The warning replaces a start, so the earlier start is still the only one.
    EXPECT_EQ(rec.starts.size(), 1u);
}

// The registry as the suite ships it names only the converter: the buttons of jobs it does open
// it on their page, the buttons of programs this installation lacks are disabled and say so.
TEST(TolvixWindow, ButtonsOfTheConvertersJobsOpenItAndOthersAreDisabled) {
    TempDir suite;
    const fs::path ini = suite / "tolvix.ini";
    fs::create_directories(suite / "Rendomat");
    WriteFile(suite / "Rendomat" / "rendomat", "#!/bin/sh\n");
    WriteFile(ini, ReadFile(fs::path(MORVEK_SOURCE_DIR) / "tolvix" / "tolvix.ini"));
    Recorder rec;
    TFormMain form(ini.string(), rec.Services());
    const std::string converter = (suite / "Rendomat" / "rendomat").string();
    const struct {
        const char* button;
        std::vector<std::string> command; // empty: disabled
    } cases[] = {
        {"btnRendomat", {converter}},
        {"btnAviomat", {converter, "--output-format", "AVI"}},
        {"btnDvdomat", {converter, "--output-format", "MPG"}},
        {"btnFlashomat", {}},
        {"btnSonomat", {}},
        {"btnWavomat", {}},
        {"btnRipomat", {}},
        {"btnPixomat", {}},
        {"btnGifomat", {}},
        {"btnMobomat", {}},
        {"btnWebomat", {}},
        {"btnJoinomat", {}},
    };
    // Keeps the table complete: a button added to kApps without a row here fails the test.
    ASSERT_EQ(std::size(cases), kApps.size());
    for (const auto& c : cases) {
        TButtonEx* button = Button(form, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        // Disabled buttons carry kNotInstalledHint as their tooltip; enabled ones have none.
        EXPECT_EQ(button->isEnabled(), !c.command.empty()) << c.button;
        EXPECT_EQ(button->toolTip().toStdString(), c.command.empty() ? kNotInstalledHint : "")
            << c.button;
        // The list is cleared per button so each click is checked on its own; clicking a disabled
        // button starts nothing.
        rec.starts.clear();
        button->click();
        if (c.command.empty()) {
            EXPECT_TRUE(rec.starts.empty()) << c.button;
            continue;
        }
        ASSERT_EQ(rec.starts.size(), 1u) << c.button;
        // The converter's jobs differ only in the output format passed on its command line, and
        // all run in the converter's folder.
        EXPECT_EQ(rec.starts[0].first, c.command);
        EXPECT_EQ(rec.starts[0].second, (suite / "Rendomat").string());
    }
    EXPECT_TRUE(rec.warnings.empty());
}

// A registry without the converter's section is broken: every button is offered and says so,
// the buttons of the converter's jobs too.
TEST(TolvixWindow, ABrokenRegistryKeepsTheInvalidConfigurationMessage) {
    TempDir suite;
    const fs::path ini = suite / "tolvix.ini";
    // The registry has a section, but not the converter's.
    WriteFile(ini, "[Sonomat]\r\nDir=Sonomat\r\nExe=sonomat\r\n");
    Recorder rec;
    TFormMain form(ini.string(), rec.Services());
    for (const char* name : {"btnRendomat", "btnAviomat", "btnGifomat"}) {
        TButtonEx* button = Button(form, name);
        // Unlike with the shipped registry, these buttons stay enabled, Gifomat's too, and each
        // press reports the missing section.
        EXPECT_TRUE(button->isEnabled()) << name;
        button->click();
        ASSERT_FALSE(rec.warnings.empty()) << name;
        EXPECT_EQ(rec.warnings.back(), RunAppMessage(RunVerdict::MissingSection, ini.string()));
    }
    EXPECT_EQ(rec.warnings.size(), 3u);
    EXPECT_TRUE(rec.starts.empty());
}

// Each button starts the program of its own section and no other.
TEST(TolvixWindow, EveryButtonNamesItsOwnSection) {
    TempDir suite;
    const fs::path ini = suite / "tolvix.ini";
    std::string registry;
    for (const AppSpec& app : kApps) {
        // Every program gets a section of its own, with its folder named after the section and an
        // empty file called run inside it.
        registry += "[" + std::string(app.section) + "]\r\nDir=" + app.section + "\r\nExe=run\r\n";
        fs::create_directories(suite / app.section);
        WriteFile(suite / app.section / "run", "");
    }
    WriteFile(ini, registry);
    Recorder rec;
    TFormMain form(ini.string(), rec.Services());
    for (std::size_t i = 0; i < kApps.size(); ++i) {
        TButtonEx* button = Button(form, kApps[i].button);
        ASSERT_NE(button, nullptr) << kApps[i].button;
        EXPECT_EQ(button->text().toStdString(), kApps[i].caption);
        button->click();
        // The start list grows by exactly one per click, so entry i belongs to button i.
        ASSERT_EQ(rec.starts.size(), i + 1);
        // A program of its own is started as it is, also for a job the converter does.
        EXPECT_EQ(rec.starts[i].first,
                  std::vector<std::string>{(suite / kApps[i].section / "run").string()});
        EXPECT_EQ(rec.starts[i].second, (suite / kApps[i].section).string());
    }
    EXPECT_TRUE(rec.warnings.empty());
    // The converter's button shows its job, not its name.
    EXPECT_EQ(Button(form, "btnRendomat")->text(), "FLV -> AVI / MPG");
}

TEST(TolvixWindow, AboutListComesFromTheRegistry) {
    TempDir suite;
    const fs::path ini = suite / "tolvix.ini";
    // The file lists Gifomat first, yet Rendomat's line leads: the form's order decides, not the
    // file's. Lines are joined by newlines, with none at the end.
    WriteFile(ini, "[Gifomat]\r\nName=Gif\r\nVersion=2.0\r\nDate=d2\r\n"
                   "[Rendomat]\r\nName=Morvek Rendomat\r\nVersion=1.6\r\nDate=d1\r\n");
    Recorder rec;
    TFormMain form(ini.string(), rec.Services());
    EXPECT_EQ(form.AboutList()->toPlainText().toStdString(),
              AboutLine("Morvek Rendomat", "1.6", "d1") + "\n" + AboutLine("Gif", "2.0", "d2"));
    EXPECT_EQ(form.Pages()->currentIndex(), 0);

    TFormMain without((suite / "missing.ini").string(), rec.Services());
    EXPECT_TRUE(without.AboutList()->toPlainText().isEmpty());
}

TEST(TolvixWindow, ClosingStoresThePositionOnlyInAnExistingFile) {
    TempDir suite;
    const fs::path ini = suite / "tolvix.ini";
    WriteFile(ini, "[Rendomat]\r\nDir=Rendomat\r\n");
    Recorder rec;
    {
        TFormMain form(ini.string(), rec.Services());
        // This size, 800 by 434, is the window width and height the registry tests pass to
        // LoadWindowPos.
        EXPECT_EQ(form.size(), QSize(800, 434));
        form.move(37, 41);
        // Closing writes the position into a [MAIN] section. Leaving the block destroys the form
        // before the file is read.
        form.close();
    }
    const std::string saved = ReadFile(ini);
    EXPECT_NE(saved.find("[MAIN]"), std::string::npos);
    EXPECT_NE(saved.find("Left=37"), std::string::npos);
    EXPECT_NE(saved.find("Top=41"), std::string::npos);
    EXPECT_NE(saved.find("Dir=Rendomat"), std::string::npos);

    TFormMain reopened(ini.string(), rec.Services());
    // A new form reads the stored position back when it is built.
    EXPECT_EQ(reopened.pos(), QPoint(37, 41));

    const fs::path missing = suite / "none.ini";
    TFormMain form(missing.string(), rec.Services());
    form.close();
    EXPECT_FALSE(fs::exists(missing));
}

// The caption carries the date; the program's name for the desktop does not.
TEST(TolvixWindow, CaptionAndApplicationTitle) {
    TempDir suite;
    Recorder rec;
    TFormMain form((suite / "tolvix.ini").string(), rec.Services());
    EXPECT_EQ(form.windowTitle(), "Morvek Tolvix Suite 1.6 (16.04.2013)");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Morvek Tolvix Suite 1.6");
}

TEST(TolvixWindow, EscClosesTheWindow) {
    TempDir suite;
    Recorder rec;
    TFormMain form((suite / "tolvix.ini").string(), rec.Services());
    bool closed = false;
    QObject::connect(&form, &TFormMain::Closed, [&] { closed = true; });
    // The key is sent only once the window is shown and active.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(closed);
}

TEST(TolvixWindow, DraggingTheBackgroundMovesTheWindowButNotFromAButton) {
    TempDir suite;
    Recorder rec;
    TFormMain form((suite / "tolvix.ini").string(), rec.Services());
    form.show();
    form.move(100, 100);
    QWidget* what = form.LabelWhat();
    // Pressing at (5, 5) and moving to (25, 15) shifts the window by the pointer's offset of (20,
    // 10), from (100, 100) to (120, 110).
    Press(what, QPoint(5, 5));
    MoveTo(what, QPoint(25, 15));
    EXPECT_EQ(form.pos(), QPoint(120, 110));

    // The same gesture, started on an application button, leaves the window where it was.
    TButtonEx* button = form.AppButton(0);
    const QPoint before = form.pos();
    Press(button, QPoint(5, 5));
    MoveTo(button, QPoint(45, 45));
    EXPECT_EQ(form.pos(), before);
}

// A drag ends with its press: the window stays where it is once the button is released (over
// any widget), the mouse grab is gone, or the window lost the focus; so does a move that
// arrives without the button held.
TEST(TolvixWindow, ADragEndsWithTheButtonTheGrabOrTheFocus) {
    TempDir suite;
    Recorder rec;
    TFormMain form((suite / "tolvix.ini").string(), rec.Services());
    form.show();
    QWidget* what = form.LabelWhat();
    QWidget* elsewhere = form.AppButton(0);
    const struct {
        const char* how;
        std::function<void()> end;
    } endings[] = {
        {"release over the handle", [&] { Release(what, QPoint(25, 15)); }},
        {"release over a button", [&] { Release(elsewhere, QPoint(5, 5)); }},
        {"lost mouse grab", [&] { Send(what, QEvent::UngrabMouse); }},
        {"lost focus", [&] { Send(&form, QEvent::WindowDeactivate); }},
        {"move without the button", [&] { MoveTo(what, QPoint(30, 20), Qt::NoButton); }},
    };
    // For each ending, the window is put back and a drag is checked to be running. After the
    // ending, a move 40 pixels further in each direction must leave the window where the ending
    // left it.
    for (const auto& ending : endings) {
        form.move(100, 100);
        Press(what, QPoint(5, 5));
        MoveTo(what, QPoint(25, 15));
        ASSERT_EQ(form.pos(), QPoint(120, 110)) << ending.how;
        ending.end();
        // The position is taken after the ending, so only movement caused by the later move is
        // counted.
        const QPoint after = form.pos();
        MoveTo(what, QPoint(65, 55));
        EXPECT_EQ(form.pos(), after) << "still dragging after " << ending.how;
    }
}

TEST(TolvixWindow, LinksOpenTheirPagesAndUnderlineWhileHovered) {
    TempDir suite;
    Recorder rec;
    TFormMain form((suite / "tolvix.ini").string(), rec.Services());
    QLabel* home = nullptr;
    // The link is found by its caption. Should several labels carry that caption, the last one is
    // used, because the loop does not stop at a match.
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text() == kHomePageCaption) {
            home = label;
        }
    }
    ASSERT_NE(home, nullptr);
    // Enter and Leave are sent directly, with no real pointer, to toggle the underline.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(home, &enter);
    EXPECT_TRUE(home->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(home, &leave);
    EXPECT_FALSE(home->font().underline());
    QTest::mouseClick(home, Qt::LeftButton);
    // One click opens the home page exactly once, through the recorded openUrl service.
    EXPECT_EQ(rec.urls, std::vector<std::string>{kHomePageUrl});
}

TEST(TolvixWindow, WithoutATrayTheWindowIsNotHiddenToIt) {
    TempDir suite;
    Recorder rec;
    TFormMain form((suite / "tolvix.ini").string(), rec.Services());
    form.show();
    // The check needs a desktop without a tray; where a tray exists, the test is skipped.
    if (form.TrayOffered()) {
        GTEST_SKIP() << "this desktop has a tray";
    }
    // The handler is called directly. The window must stay visible and no tray icon may appear.
    form.btnMinimizeToTrayClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.TrayIconVisible());
}
