#include "common/RB_FileSystem.h"
#include "tolvix/FormMain.h"
#include "tolvix/Registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvix");
    tolvix::TFormMain form(tolvix::ConfigFilePath(morvek::GetExeDir()));
    QObject::connect(&form, &tolvix::TFormMain::Closed, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
