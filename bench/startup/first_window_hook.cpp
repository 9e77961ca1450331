// Preloaded into a Qt program to time its start: at the first window exposed on screen it
// writes the window's title to standard error and ends the process at once, so a harness can
// time "process start to first window" without any change to the program.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

class FirstWindowFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                std::fprintf(stderr, "first-window: \"%s\"\n",
                             window->title().toUtf8().constData());
                std::fflush(stderr);
                _exit(0);
            }
        }
        return false;
    }
};

void InstallFilter() {
    QCoreApplication::instance()->installEventFilter(
        new FirstWindowFilter(QCoreApplication::instance()));
}

struct Register {
    Register() { qAddPreRoutine(InstallFilter); }
} registerHook;

} // namespace
