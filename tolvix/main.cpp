#include "common/RB_FileSystem.h"
#include "tolvix/FormMain.h"
#include "tolvix/Registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvix");
    const std::string exeDir = morvek::GetExeDir();
    tolvix::TFormMain form(tolvix::ConfigFilePath(exeDir), tolvix::DefaultLauncherServices(),
                           nullptr, tolvix::PositionFilePath(exeDir));
    QObject::connect(&form, &tolvix::TFormMain::Closed, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
