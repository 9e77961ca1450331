#include "platform/SessionBus.h"
#include "platform/qt/TerminationNotifier.h"
#include "rendomat/ui/MainProgram.h"
#include "rendomat/ui/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before the toolkit starts: its first use of the bus waits on the main thread.
    morvek::platform::KeepSilentSessionBusAway(morvek::platform::kSessionBusAnswerMs);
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
    // A logout, a closed terminal or `kill` ends the program as closing its window does.
    morvek::platform::TerminationNotifier termination;
    QObject::connect(&termination, &morvek::platform::TerminationNotifier::terminationRequested,
                     &window, [&window] { window.CloseUnasked(); });
    window.show();
    return app.exec();
}
