#pragma once
// Driving a real file dialog from a test: the dialog's exec() blocks the test's code, so the
// test hands what to do to a timer that finds the dialog once it is up.

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvek::test {

// Waits for a file dialog to come up, hands it to `act`, and gives up after a few seconds by
// closing whatever modal window is open, so that the test can never hang on the dialog.
inline void WhenDialogShows(std::function<void(QFileDialog&)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (++*tries > 100) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no file dialog appeared";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(50);
}

} // namespace morvek::test
