#pragma once

#include <QString>
#include <QStringList>

// What the program was asked on its command line. Every option that prints something
// ends the program without opening a window; a bad command line is one line on stderr
// and exit code 2.
struct CommandLine
{
    // Profile, Status, Export and Import act on the keyboard or its profile files, through
    // the running copy when there is one.
    enum class Action { Run, Help, Version, Profile, Status, Export, Import, Refused };

    static constexpr int kProfiles = 5; // the keyboard's profiles, P01 ... P05

    Action action = Action::Run;
    bool minimized = false; // start in the tray, the window hidden
    int profile = 0;        // for Profile, Export and Import: 1 ... kProfiles
    QString file;           // for Export and Import: absolute, as given from where the program started
    QString refusal;        // for Refused: the line to print
};

// `arguments` as main() gets them, the program's name first. A file named relative is made
// absolute from the current folder: parse before the program changes it.
CommandLine parseCommandLine(const QStringList &arguments);

// What --help and --version print.
QString commandLineHelp();
QString commandLineVersion();

// The exit code of a command line that ends the program at once.
int exitCodeOf(const CommandLine &command);

// What a keyboard action asks the running copy over the single-instance channel (a line:
// "profile N", "status", "export N FILE" or "import N FILE"); empty for other actions.
QByteArray requestOf(const CommandLine &command);
