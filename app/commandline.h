#pragma once

#include <QString>
#include <QStringList>

// What the program was asked on its command line. Every option that prints something
// ends the program without opening a window; a bad command line is one line on stderr
// and exit code 2.
struct CommandLine
{
    enum class Action { Run, Help, Version, Refused };

    Action action = Action::Run;
    bool minimized = false; // start in the tray, the window hidden
    QString refusal;        // for Refused: the line to print
};

// `arguments` as main() gets them, the program's name first.
CommandLine parseCommandLine(const QStringList &arguments);

// What --help and --version print.
QString commandLineHelp();
QString commandLineVersion();

// The exit code of a command line that ends the program at once.
int exitCodeOf(const CommandLine &command);
