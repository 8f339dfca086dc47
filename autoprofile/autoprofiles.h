#pragma once

#include "activewindow.h"
#include "profilerules.h"

#include <QObject>

#include <memory>

// Profiles that follow the application in front: the user's rules, kept in their file,
// and the window in front as the desktop reports it. A switch is asked for only when
// another window comes to the front, so a profile the user chose (in the window, the
// tray, on the command line or on the keyboard) stays until then. The program's own
// windows are passed over: opening the window to edit a profile does not switch away
// from it.
class AutoProfiles : public QObject
{
    Q_OBJECT

public:
    // Why windows may not be seen, for the settings to say.
    enum class Limit {
        None,          // every window is seen
        NotTold,       // nothing is seen (no X display, or a window manager that does not
                       // say which window is in front): the rules do nothing
        WaylandSession // only the windows of X11 programs (XWayland) are seen
    };

    // Reads the rules from `rulesFile`; a file that is no rules file is kept aside under
    // another name and the rules start empty.
    AutoProfiles(const QString &rulesFile, int profileCount, QObject *parent = nullptr);
    ~AutoProfiles() override;

    // From now on the window in front is followed, where the desktop tells it.
    void startFollowing();

    const ProfileRules &rules() const { return current; }
    // Writes the rules to their file (atomically) and keeps them; false, with the rules
    // as they were, when the file could not be written.
    bool setRules(const ProfileRules &rules);
    QString rulesFile() const { return file; }
    int profileCount() const { return profiles; }

    // The class of the last window in front that was not the program's own: the one
    // the user came from. Empty until one was seen.
    QString candidateClass() const { return candidate; }
    // Asked of the window manager each time: it may have started after the program.
    Limit limit() const;

public slots:
    void windowInFront(const ActiveWindow &window);

signals:
    void profileWanted(int profile);

private:
    QString file;
    int profiles;
    ProfileRules current;
    QString candidate;
    std::unique_ptr<ActiveWindowWatcher> watcher;
};
