#pragma once
// The common frame of the converter's small windows: created once with the main window as
// owner, kept on top of it, centred on it whenever it is shown (as far as the screen's available
// area allows), and only shown and hidden. While it is active, the owner's shortcuts still work,
// except Esc and the keys the window has itself.

#include <QColor>
#include <QFont>
#include <QWidget>

#include <cstdint>
#include <string>

class QAction;
class QKeySequence;
class QLabel;

namespace rendomat {

class SideWindow : public QWidget {
    Q_OBJECT
public:
    enum class Frame {
        Tool,     // a sizeable tool-window frame
        Dialog,   // a fixed dialog frame
        Sizeable, // an ordinary sizeable window
    };
    SideWindow(QWidget* owner, Frame frame);

    // An action that hides the window, on `keys`, active while the window has the focus.
    QAction* AddCloseKey(const QString& name, const QKeySequence& keys);

    // The size the window opens with, which is also its least size; on a screen too small for
    // it, the screen's available area.
    void SetDesignSize(const QSize& size);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CenterOnOwner();
    void PassOwnerShortcuts();
};

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// A font of `family` at a pixel size; a missing family falls back to the same kind of font.
QFont PixelFont(const QString& family, int pixelSize, QFont::StyleHint hint = QFont::SansSerif);
QFont MonospaceFont(int pixelSize);

// A 0x00BBGGRR colour value as a QColor.
QColor ColourFromBgr(std::uint32_t colour);

// Underlines the label's font while the mouse is over it (the links of the small windows).
void MakeHoverLink(QLabel* label);

} // namespace rendomat
