#include "common/RB_FileSystem.h"
#include "platform/SessionBus.h"
#include "tolvix/FormMain.h"
#include "tolvix/Registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before the toolkit starts: its first use of the bus waits on the main thread.
    morvek::platform::KeepSilentSessionBusAway(morvek::platform::kSessionBusAnswerMs);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvix");
    const std::string exeDir = morvek::GetExeDir();
    tolvix::TFormMain form(tolvix::ConfigFilePath(exeDir), tolvix::DefaultLauncherServices(),
                           nullptr, tolvix::PositionFilePath(exeDir));
    QObject::connect(&form, &tolvix::TFormMain::Closed, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
