#pragma once
// The desktop's view of a long run, over the session bus: the progress on the program's
// task-bar or dock entry (the launcher-entry signal that Plasma, Ubuntu's dock and other docks
// read) and a notification when the run ends. Without a session bus, or when nobody listens,
// nothing happens and nothing waits: a converter must never stall on its desktop.

#include <QString>

namespace morvek::platform {

class DesktopProgress {
public:
    // `desktopFileId`: the name of the program's desktop entry, e.g. "example.rendomat.desktop".
    explicit DesktopProgress(const QString& desktopFileId);

    // The entry's progress, 0 to 1; repeated values are not sent again.
    void ShowProgress(double fraction);
    // The entry shows no progress any more.
    void HideProgress();
    // A notification from `appName`.
    void Notify(const QString& appName, const QString& summary, const QString& body);

    static constexpr const char* kLauncherPath = "/com/canonical/unity/launcherentry/morvek";

private:
    void SendLauncherUpdate(double fraction, bool visible);

    QString appUri_;
    int lastPermille_ = -1;
    bool shown_ = false;
};

} // namespace morvek::platform
