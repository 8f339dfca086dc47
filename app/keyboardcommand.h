#pragma once

#include <QByteArray>
#include <QString>

class Widget;

// What a keyboard action from the command line ends with: the text for stdout and
// stderr, and the exit code (0 done or connected, 1 not done or not connected).
struct CommandAnswer
{
    int exitCode = 1;
    QString out;
    QString err;
};

// The answer as the running copy sends it back over the single-instance channel, and
// read back by the copy that asked; a reply that cannot be read gives exit code 1.
QByteArray encodeAnswer(const CommandAnswer &answer);
CommandAnswer decodeAnswer(const QByteArray &reply);

// The running copy carries out `request` (a line of requestOf): the window follows a
// profile switch as it follows one chosen in it.
CommandAnswer answerInWindow(const QByteArray &request, Widget &window);

// Without a running copy: the keyboard is found and asked directly, no window is made.
CommandAnswer answerDirectly(const QByteArray &request);
