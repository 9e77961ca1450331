#pragma once
// SIGTERM and SIGHUP as a signal of the event loop: the window that owns the program hears a
// request to end from outside at its next turn of the loop, with nothing run inside the
// operating system's signal handler.

#include "platform/TerminationSignals.h"

#include <QObject>

class QSocketNotifier;

namespace morvek::platform {

class TerminationNotifier : public QObject {
    Q_OBJECT
public:
    // Catches the two signals while the object lives (see TerminationSignals).
    explicit TerminationNotifier(QObject* parent = nullptr);
    ~TerminationNotifier() override;

signals:
    // Once per signal received; `signal` is its number (SIGTERM, SIGHUP).
    void terminationRequested(int signal);

private:
    void Deliver();

    TerminationSignals signals_;
    QSocketNotifier* notifier_;
};

} // namespace morvek::platform
