// Keys of the converter pressed on a real display with a window manager: where a key goes
// depends on which window is active and on the popups that are open, which only a real server
// decides. Keys are typed through the server, as a user's are.

#include "gui/MainWindowFixture.h"
#include "support/desktop/DesktopInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace rendomat::test {
namespace {

using morvek::test::PressKeys;

constexpr int kDeadlineMs = 20000;

class MainWindowKeysTest : public MainWindowTest {
protected:
    TFormMain& StartShown() {
        TFormMain& form = Start();
        form.AddToList((tmp / "a.flv").string()); // list actions need a checked row
        form.show();
        EXPECT_TRUE(Activate(form));
        return form;
    }

    static bool Activate(QWidget& window) {
        window.raise();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window, kDeadlineMs);
    }

    // The key is typed, then F9 (the bottom panel) as a marker: once the panel has changed,
    // the server has delivered both keys and the toolkit has handled the first one.
    bool TypeThenMark(const std::string& keys) {
        QWidget* panel = Find<QWidget>("pnBottom");
        const bool hidden = panel->isHidden();
        return PressKeys(keys) && PressKeys("F9") &&
               QTest::qWaitFor([&] { return panel->isHidden() != hidden; }, kDeadlineMs);
    }
};

// The main window's shortcuts reach it from the progress window, as they do from the tool
// windows. What each action does is tested elsewhere; here its handler is taken away so that
// no window opens and takes the focus between the keys.
TEST_F(MainWindowKeysTest, MainShortcutsWorkFromTheProgressWindow) {
    StartShown();
    QWidget* progress = Ctx().Windows.Window(AppWindowId::Progress);
    ASSERT_NE(progress, nullptr);
    const struct {
        const char* keys;
        const char* action;
    } cases[] = {{"F2", "actShowCmdLine"},       {"F8", "actShowProgressWindow"},
                 {"F10", "actShowHideFileInfo"}, {"F11", "actShowHideFormErrors"},
                 {"ctrl+e", "actConvert"},       {"F9", "actShowHideBottomPanel"}};
    for (const auto& c : cases)
        QObject::disconnect(Act(c.action), &QAction::triggered, nullptr, nullptr);
    Ctx().Windows.Show(AppWindowId::Progress);
    ASSERT_TRUE(Activate(*progress));

    for (const auto& c : cases) {
        QSignalSpy triggered(Act(c.action), &QAction::triggered);
        ASSERT_TRUE(PressKeys(c.keys));
        EXPECT_TRUE(QTest::qWaitFor([&] { return triggered.count() == 1; }, kDeadlineMs))
            << c.keys << " did not reach " << c.action;
        EXPECT_TRUE(progress->isActiveWindow());
    }
}

// Esc belongs to whatever has it first: an open drop-down list or menu closes, and the program
// stays. Only an Esc that reaches the main window itself closes the program.
TEST_F(MainWindowKeysTest, EscClosesAnOpenPopupFirstAndTheProgramOnlyFromTheMainWindow) {
    TFormMain& form = StartShown();
    QSignalSpy closed(&form, &TFormMain::closed);
    auto* outputExists = Find<QComboBox>("cbOutputExists");
    auto* fileMenu = Find<QMenu>("mnuFile");
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<bool()> isOpen;
    } popups[] = {
        {"drop-down list", [&] { outputExists->showPopup(); },
         [&] { return outputExists->view()->isVisible(); }},
        {"menu", [&] { form.menuBar()->setActiveAction(fileMenu->menuAction()); },
         [&] { return fileMenu->isVisible(); }},
    };
    for (const auto& popup : popups) {
        popup.open();
        ASSERT_TRUE(QTest::qWaitFor(popup.isOpen, kDeadlineMs)) << popup.what;
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                    kDeadlineMs));
        ASSERT_TRUE(PressKeys("Escape"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup.isOpen(); }, kDeadlineMs)) << popup.what;
        EXPECT_EQ(closed.count(), 0) << "Esc on the open " << popup.what << " closed the program";
        ASSERT_TRUE(Activate(form));
    }

    // Esc in the progress window is that window's key, not the program's.
    QWidget* progress = Ctx().Windows.Window(AppWindowId::Progress);
    Ctx().Windows.Show(AppWindowId::Progress);
    ASSERT_TRUE(Activate(*progress));
    ASSERT_TRUE(TypeThenMark("Escape"));
    EXPECT_EQ(closed.count(), 0) << "Esc in the progress window closed the program";

    Ctx().Windows.Hide(AppWindowId::Progress);
    ASSERT_TRUE(Activate(form));
    Find<QWidget>("lv")->setFocus();
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, kDeadlineMs))
        << "focus "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none")
        << " active "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : "none");
}

} // namespace
} // namespace rendomat::test
