// The desktop's view of a run from the main window: launcher-entry progress signals during the
// run and one notification at its end, received on a private session bus that the test starts
// and owns; and a run without any bus, which must go as before.

#include "MainWindowFixture.h"

#include "rendomat/localization/AppStrings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVariantMap>

#include <csignal>
#include <cstdio>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

// Stands in for the desktop: owns the notification service and listens to launcher entries.
class DesktopListener : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification {
        QString appName, summary, body;
    };
    std::vector<double> progress; // every visible progress, in order
    std::vector<QString> uris;
    int hidden = 0;
    std::vector<Notification> notifications;

public slots:
    uint Notify(const QString& appName, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        notifications.push_back({appName, summary, body});
        return static_cast<uint>(notifications.size());
    }
    void Update(const QString& uri, const QVariantMap& properties) {
        uris.push_back(uri);
        if (properties.value(QStringLiteral("progress-visible")).toBool())
            progress.push_back(properties.value(QStringLiteral("progress")).toDouble());
        else
            ++hidden;
    }
};

// A session bus of the test's own, ended with the test.
class PrivateBus {
public:
    PrivateBus() {
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (out == nullptr)
            return;
        char line[512] = {};
        if (std::fgets(line, sizeof line, out) != nullptr)
            address = QString::fromLocal8Bit(line).trimmed();
        if (std::fgets(line, sizeof line, out) != nullptr)
            pid = std::atoi(line);
        pclose(out);
    }
    ~PrivateBus() {
        if (pid > 0)
            kill(pid, SIGTERM);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString address;
    pid_t pid = 0;
};

class MainDesktopTest : public MainWindowTest {
protected:
    TFormMain& StartWithInputs() {
        TFormMain& form = Start();
        const fs::path clip = morvek::test::MakeClip(tmp / "clip.mp4", 1.0);
        form.AddToList(clip.string());
        // Not a media file: the encoder fails on it.
        morvek::test::WriteFile(tmp / "broken.mp4", "no media here");
        form.AddToList((tmp / "broken.mp4").string());
        Find<QRadioButton>("rbOutDir")->click();
        Find<QLineEdit>("edOutDir")->setText(QString::fromStdString((tmp / "out").string()));
        form.show();
        return form;
    }
    // The user turns to another window while the run goes.
    void LookElsewhereDuringTheRun() {
        elsewhere.show();
        QTimer::singleShot(0, &elsewhere, [this] { elsewhere.activateWindow(); });
    }
    QWidget elsewhere;
};

TEST_F(MainDesktopTest, RunShowsProgressOnTheLauncherEntryAndNotifiesAtItsEnd) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toLocal8Bit().constData(), 1);
    QDBusConnection desktop = QDBusConnection::connectToBus(bus.address, "desktop");
    ASSERT_TRUE(desktop.isConnected());
    DesktopListener listener;
    ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.Notifications")));
    ASSERT_TRUE(desktop.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &listener,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(
        desktop.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                        QStringLiteral("Update"), &listener, SLOT(Update(QString, QVariantMap))));

    StartWithInputs();
    LookElsewhereDuringTheRun();
    Act("actConvert")->trigger();

    // The messages arrive through the bus; the run has ended, they may still be on their way.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !listener.notifications.empty() && listener.hidden > 0; }, 30000));
    EXPECT_EQ(listener.notifications.size(), 1u);
    EXPECT_EQ(listener.hidden, 1);
    ASSERT_FALSE(listener.progress.empty());
    EXPECT_TRUE(std::is_sorted(listener.progress.begin(), listener.progress.end()));
    EXPECT_GT(listener.progress.back(), 0.0);
    for (const QString& uri : listener.uris)
        EXPECT_EQ(uri.toStdString(), "application://example.morvek.rendomat.desktop");
    const DesktopListener::Notification& n = listener.notifications.front();
    EXPECT_EQ(n.appName.toStdString(), "Morvek Rendomat");
    EXPECT_EQ(n.summary.toStdString(), "Conversion finished");
    EXPECT_EQ(n.body.toStdString(), "Converted: 1, failed: 1");
    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Done);
    QDBusConnection::disconnectFromBus("desktop");
}

TEST_F(MainDesktopTest, WithoutASessionBusTheRunGoesAsBefore) {
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (tmp / "no-bus").string()).c_str(), 1);
    StartWithInputs();
    LookElsewhereDuringTheRun();
    Act("actConvert")->trigger();

    EXPECT_EQ(Ctx().InputList->Entry(0).Texts.Status, Ctx().Strings->Main.Done);
    EXPECT_TRUE(fs::exists(tmp / "out" / "clip.avi"));
    EXPECT_FALSE(Ctx().State->Converting);
}

} // namespace
} // namespace rendomat::test

#include "test_main_desktop.moc"
