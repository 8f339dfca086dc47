#include "commandline.h"
#include "inputhooks.h"
#include "keptfolders.h"
#include "keyboardclaim.h"
#include "keyboardcommand.h"
#include "noticeshell.h"
#include "privatefolder.h"
#include "settingfiles.h"
#include "singleinstance.h"
#include "stalefiles.h"
#include "startup.h"
#include "userdata.h"
#include "widget.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {
// A keyboard action of the command line: through the running copy when there is one,
// else on the keyboard directly; what it answers is printed, its code is the exit code.
int runKeyboardAction(const CommandLine &command, SingleInstance &instance)
{
    constexpr int kAnswerTimeoutMs = 15000; // the running copy may be busy with the keyboard
    const QByteArray request = requestOf(command);
    CommandAnswer answer;
    if (instance.claimWithoutChannel()) {
        // Another user's copy (or one of another folder) may drive the keyboard: its
        // reports are not interleaved with these.
        KeyboardClaim keyboard(QStringLiteral("valdrin-qn9-keyboard"));
        if (keyboard.claim())
            answer = answerDirectly(request);
        else
            answer = {1, QString(), keyboard.heldElsewhereText() + QLatin1Char('\n')};
        instance.release();
    } else {
        answer = decodeAnswer(instance.ask(request, kAnswerTimeoutMs));
    }
    std::fputs(answer.out.toLocal8Bit().constData(), stdout);
    std::fputs(answer.err.toLocal8Bit().constData(), stderr);
    return answer.exitCode;
}
} // namespace

int main(int argc, char *argv[])
{
    // Read before anything needs a display: --help from a terminal without one works.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    if (command.action == CommandLine::Action::Help || command.action == CommandLine::Action::Version
        || command.action == CommandLine::Action::Refused) {
        if (command.action == CommandLine::Action::Refused)
            std::fprintf(stderr, "%s\n", qPrintable(command.refusal));
        else
            std::fputs(qPrintable(command.action == CommandLine::Action::Help ? commandLineHelp() : commandLineVersion()),
                       stdout);
        return exitCodeOf(command);
    }

    // A keyboard action opens no window: it needs no display.
    const bool keyboardAction = command.action == CommandLine::Action::Profile
        || command.action == CommandLine::Action::Status || command.action == CommandLine::Action::Export
        || command.action == CommandLine::Action::Import;
    const std::unique_ptr<QCoreApplication> app = keyboardAction ? std::make_unique<QCoreApplication>(argc, argv)
                                                                 : std::make_unique<QApplication>(argc, argv);
    // The per-user folder is named after the program alone: ~/.local/share/valdrin-qn9.
    QCoreApplication::setApplicationName(QStringLiteral("valdrin-qn9"));
    // Every path of the program is relative to the folder holding modules/: the
    // executable's own, or the user's when the program may not write beside itself.
    const QString runtimeFolder = QCoreApplication::applicationDirPath();
    const DataFolder data =
        chooseDataFolder(runtimeFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDir::setCurrent(data.path);
    if (data.perUser)
        qInfo().noquote() << QStringLiteral("Settings, profiles and macros are kept in %1 (%2).")
                                 .arg(QDir(data.path).absoluteFilePath(QStringLiteral("modules")), data.runtimeRefusal);
    if (!data.problems.isEmpty())
        qWarning().noquote() << QStringLiteral(
                                    "Settings, profiles and macros will NOT be saved: %1 and the "
                                    "per-user folder %2 could not be prepared:\n  %3")
                                    .arg(data.runtimeRefusal,
                                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                         data.problems.join(QStringLiteral("\n  ")));
    // A folder that is not the user's to write is neither written nor cleaned; said here and
    // in the window.
    const QStringList refusedFolders = keptFoldersRefused();
    for (const QString &why : refusedFolders)
        qWarning().noquote() << QStringLiteral("Nothing is written or removed there: %1.").arg(why);

    // Said when the window opens: a command-line action prints only its own answer.
    if (::geteuid() == 0 && !keyboardAction)
        qWarning("The utility does not need root. To use the keyboard as a user, install the "
                 "package (it brings the udev rule) or copy packaging/70-valdrin-qn9.rules into "
                 "/etc/udev/rules.d/, and plug the keyboard in again. Running as root, settings files "
                 "that are symbolic links are not written.");

    // One copy per settings folder: the lock lives beside the files it protects.
    const QByteArray folderKey = QCryptographicHash::hash(
        QFileInfo(settingfiles::settingFolder()).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    // In a folder that is not written the lock goes to the temporary folder.
    SingleInstance instance(QStringLiteral("valdrin-qn9-%1-%2").arg(getuid()).arg(QLatin1String(folderKey)),
                            refusedFolders.isEmpty() ? settingfiles::instanceLock() : QString());
    if (keyboardAction)
        return runKeyboardAction(command, instance);
    // Started in the tray while a copy runs: that copy is left as it is.
    if (!instance.claim(!command.minimized)) {
        if (!command.minimized && !instance.reachedFirst())
            qWarning().noquote() << QStringLiteral("Another copy of the utility keeps %1, but it could not be reached "
                                                   "to come to the front.")
                                        .arg(QFileInfo(settingfiles::settingFolder()).absoluteFilePath());
        return 0;
    }
    // And one copy per keyboard, whoever runs it and wherever its folder is.
    KeyboardClaim keyboard(QStringLiteral("valdrin-qn9-keyboard"));
    if (!keyboard.claim()) {
        const QString text = keyboard.heldElsewhereText();
        qWarning().noquote() << text;
        if (keyboard.holder() == qint64(getuid()))
            return 0; // this user's copy has come to the front
        NoticeShell::showAndWait(UserNotice::warningBox(QStringLiteral("Valdrin QN9"), text));
        return 1;
    }
    // Locks and temporary files left by a copy that was killed while writing are stale
    // now. One that cannot be removed is said here once; a lock keeps its file from being
    // written (the user is told at the first write too).
    const QStringList left = removeStaleFiles(settingfiles::settingFolder(), settingfiles::instanceLock())
        + removeStaleFiles(settingfiles::macroFolder());
    for (const QString &file : left)
        qWarning().noquote() << staleFileNotice(file);
    removeLeftoverParsedNames();

    Widget window;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &Widget::restoreWindow);
    instance.setRequestHandler(
        [&window](const QByteArray &request) { return encodeAnswer(answerInWindow(request, window)); });
    instance.releaseOnClose(&window);
    QObject::connect(&keyboard, &KeyboardClaim::raiseRequested, &window, &Widget::restoreWindow);
    keyboard.releaseOnClose(&window);
    const auto hooks = startUtility(window, systemInputSources(), command.minimized);
    const int result = app->exec();
    hooks->removeHooks();
    return result;
}
