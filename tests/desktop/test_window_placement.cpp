// Where the converter's windows open on a desktop whose window manager frames them and keeps a
// band at the top and at the left free (DesktopSession): the whole frame, title bar included,
// opens inside the available area, and a stored position is that of the frame's corner.

#include "gui/MainWindowFixture.h"
#include "support/desktop/DesktopSession.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <optional>

namespace rendomat::test {
namespace {

using morvek::test::DesktopSession;

constexpr int kDeadlineMs = 20000;

QRect AvailableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The frame as the window system reports it: the widget's own copy of the frame's margins can
// lag behind.
QRect Frame(const QWidget& window) {
    return window.windowHandle()->frameGeometry();
}

bool Framed(const QWidget& window) {
    return window.isVisible() && window.windowHandle() != nullptr &&
           window.windowHandle()->frameMargins().top() > 0;
}

// The frame once the window manager has framed the window and the window has settled inside
// the available area; nullopt when it never does.
std::optional<QRect> SettledFrame(const QWidget& window) {
    if (!QTest::qWaitFor([&] { return Framed(window) && AvailableArea().contains(Frame(window)); },
                         kDeadlineMs))
        return std::nullopt;
    return Frame(window);
}

class WindowPlacementTest : public MainWindowTest {
protected:
    void StoreMainPosition(int left, int top) {
        morvek::test::WriteFile(programDir / "rendomat.ini",
                                "[MAIN]\r\nLeft=" + std::to_string(left) + "\r\nTop=" +
                                    std::to_string(top) + "\r\nWidth=783\r\nHeight=619\r\n");
    }
};

TEST_F(WindowPlacementTest, TheDesktopLeavesBandsOutOfTheAvailableArea) {
    EXPECT_EQ(AvailableArea().topLeft(), QPoint(DesktopSession::LeftBand, DesktopSession::TopBand));
}

// The first start has no stored position: the window opens in the corner of the available
// area, title bar and all.
TEST_F(WindowPlacementTest, FirstStartOpensTheWholeFrameInsideTheAvailableArea) {
    TFormMain& form = Start();
    form.show();
    const auto frame = SettledFrame(form);
    ASSERT_TRUE(frame) << "frame " << form.frameGeometry().y() << " client " << form.geometry().y();
    EXPECT_EQ(frame->topLeft(), AvailableArea().topLeft());
}

// The first start on a screen no taller than a small laptop's: the whole frame inside the
// available area, and the encoder settings whole, down to the additional parameters, with no
// need to scroll.
TEST_F(WindowPlacementTest, FirstStartShowsTheAdditionalParametersWithoutScrolling) {
    TFormMain& form = Start();
    form.show();
    const auto frame = SettledFrame(form);
    ASSERT_TRUE(frame);
    const auto* scroll = Find<QScrollArea>("sboxAdvanced");
    const auto* params = Find<QWidget>("gbFFmpegParams");
    ASSERT_TRUE(scroll && params);
    const QRect shown(params->mapTo(scroll->viewport(), QPoint(0, 0)), params->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
        << "box " << shown.top() << ".." << shown.bottom() << ", viewport height "
        << scroll->viewport()->height() << ", window height " << form.height();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

// A stored position is where the frame's corner goes; one that would put part of the frame
// outside the available area is pulled in, also at the bottom, where the frame's title bar
// makes the window taller than the size stored.
TEST_F(WindowPlacementTest, StoredPositionsPlaceTheFrameAndArePulledIntoTheAvailableArea) {
    const int bottomMost = DesktopSession::ScreenHeight - 100;
    const struct {
        int left, top;
        std::optional<QPoint> expected; // nullopt: anywhere inside the available area
    } cases[] = {
        {100, 120, QPoint(100, 120)},
        {-500, 300, std::nullopt},
        {600, bottomMost, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Left=" << c.left << " Top=" << c.top);
        StoreMainPosition(c.left, c.top);
        TFormMain& form = Start();
        form.show();
        const auto frame = SettledFrame(form);
        ASSERT_TRUE(frame) << "frame top " << Frame(form).top() << ", bottom "
                           << Frame(form).bottom();
        if (c.expected) {
            EXPECT_EQ(frame->topLeft(), *c.expected);
        }
        // The stored position keeps its meaning through a restart.
        form.close();
        const std::string ini = morvek::test::ReadFile(programDir / "rendomat.ini");
        EXPECT_NE(ini.find("Left=" + std::to_string(frame->left()) + "\r\n"), std::string::npos)
            << ini;
        EXPECT_NE(ini.find("Top=" + std::to_string(frame->top()) + "\r\n"), std::string::npos)
            << ini;
        program.reset();
    }
}

// The small windows open centred on the main window as far as the available area allows: a
// large one centred on a main window in the area's corner would reach past its edges.
TEST_F(WindowPlacementTest, WindowsCentredOnTheMainWindowOpenInsideTheAvailableArea) {
    StoreMainPosition(DesktopSession::LeftBand, DesktopSession::TopBand);
    TFormMain& form = Start();
    form.AddToList((tmp / "a.flv").string());
    form.show();
    ASSERT_TRUE(SettledFrame(form));
    for (AppWindowId id : {AppWindowId::FileInfo, AppWindowId::Progress, AppWindowId::Errors}) {
        QWidget* window = Ctx().Windows.Window(id);
        ASSERT_NE(window, nullptr);
        Ctx().Windows.Show(id);
        EXPECT_TRUE(SettledFrame(*window))
            << window->objectName().toStdString() << " at " << window->frameGeometry().x() << ","
            << window->frameGeometry().y();
        Ctx().Windows.Hide(id);
    }
}

} // namespace
} // namespace rendomat::test
