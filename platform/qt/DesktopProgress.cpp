// Launcher-entry progress and notifications through Qt's D-Bus client. Every message is sent
// without waiting for a reply, so that a slow or absent listener cannot hold up a run.
#include "platform/qt/DesktopProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace morvek::platform {
namespace {

QDBusConnection SessionBus() {
    return QDBusConnection::sessionBus();
}

} // namespace

DesktopProgress::DesktopProgress(const QString& desktopFileId)
    : appUri_(QStringLiteral("application://") + desktopFileId) {}

void DesktopProgress::ShowProgress(double fraction) {
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // Docks draw a bar a few pixels wide; a thousandth is finer than any of them shows.
    const int permille = static_cast<int>(std::lround(clamped * 1000));
    if (shown_ && permille == lastPermille_)
        return;
    lastPermille_ = permille;
    shown_ = true;
    SendLauncherUpdate(permille / 1000.0, true);
}

void DesktopProgress::HideProgress() {
    if (!shown_)
        return;
    shown_ = false;
    lastPermille_ = -1;
    SendLauncherUpdate(0.0, false);
}

void DesktopProgress::SendLauncherUpdate(double fraction, bool visible) {
    QDBusConnection bus = SessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kLauncherPath), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), fraction);
    properties.insert(QStringLiteral("progress-visible"), visible);
    signal << appUri_ << properties;
    bus.send(signal);
}

void DesktopProgress::Notify(const QString& appName, const QString& summary, const QString& body) {
    QDBusConnection bus = SessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // No reply is awaited; a missing notification service answers with an error nobody reads.
    call.setAutoStartService(false);
    call << appName << 0u << QString() << summary << body << QStringList() << QVariantMap() << -1;
    bus.send(call);
}

} // namespace morvek::platform
