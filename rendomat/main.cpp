#include "rendomat/ui/MainProgram.h"
#include "rendomat/ui/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program ends when the main window closes, even while it sits hidden in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    rendomat::RendomatProgram program(
        {}, rendomat::ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc)),
        rendomat::RendomatProgram::DefaultWindows(),
        rendomat::RendomatProgram::OtherWindows::AfterMainWindowPainted);
    rendomat::TFormMain& window = program.Main();
    QObject::connect(&window, &rendomat::TFormMain::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
