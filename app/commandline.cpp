#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {
const char kProgram[] = "valdrin-qn9";

struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption minimized{QStringLiteral("minimized")};
    QCommandLineOption profile{QStringLiteral("profile"), QString(), QStringLiteral("N")};
    QCommandLineOption status{QStringLiteral("status")};
    QCommandLineOption exportSlot{QStringLiteral("export"), QString(), QStringLiteral("N")};
    QCommandLineOption importSlot{QStringLiteral("import"), QString(), QStringLiteral("N")};
};

// Profile number `given` (1 ... kProfiles), or 0.
int profileNumber(const QString &given)
{
    bool isNumber = false;
    const int n = given.toInt(&isNumber);
    return isNumber && n >= 1 && n <= CommandLine::kProfiles ? n : 0;
}

QString refused(QString why)
{
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return QStringLiteral("%1: %2; try %1 --help").arg(QLatin1String(kProgram), why);
}
} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({options.help, options.version, options.minimized, options.profile, options.status,
                       options.exportSlot, options.importSlot});

    CommandLine command;
    const auto refuse = [&command](const QString &why) {
        command = CommandLine{};
        command.action = CommandLine::Action::Refused;
        command.refusal = refused(why);
        return command;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(options.help)) {
        command.action = CommandLine::Action::Help;
        return command;
    }
    if (parser.isSet(options.version)) {
        command.action = CommandLine::Action::Version;
        return command;
    }
    const QList<std::pair<const QCommandLineOption *, CommandLine::Action>> actions{
        {&options.profile, CommandLine::Action::Profile},
        {&options.status, CommandLine::Action::Status},
        {&options.exportSlot, CommandLine::Action::Export},
        {&options.importSlot, CommandLine::Action::Import}};
    QStringList chosen;
    for (const auto &[option, action] : actions) {
        if (parser.isSet(*option)) {
            chosen << QStringLiteral("--") + option->names().constLast();
            command.action = action;
        }
    }
    if (chosen.size() > 1)
        return refuse(QStringLiteral("%1 cannot go together").arg(chosen.join(QStringLiteral(" and "))));
    const bool withFile = command.action == CommandLine::Action::Export || command.action == CommandLine::Action::Import;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > (withFile ? 1 : 0))
        return refuse(QStringLiteral("unexpected argument '%1'").arg(positional.constLast()));
    if (command.action == CommandLine::Action::Status || command.action == CommandLine::Action::Run) {
        command.minimized = command.action == CommandLine::Action::Run && parser.isSet(options.minimized);
        return command;
    }
    const QString given = parser.value(chosen.constFirst().mid(2));
    command.profile = profileNumber(given);
    if (command.profile == 0)
        return refuse(QStringLiteral("no profile '%1' (1-%2)").arg(given).arg(CommandLine::kProfiles));
    if (withFile) {
        if (positional.isEmpty() || positional.constFirst().isEmpty())
            return refuse(QStringLiteral("%1 needs a file").arg(chosen.constFirst()));
        // The request to a running copy is one line.
        if (positional.constFirst().contains(QLatin1Char('\n')))
            return refuse(QStringLiteral("a file name with a line break"));
        command.file = QFileInfo(positional.constFirst()).absoluteFilePath();
    }
    return command;
}

QString commandLineHelp()
{
    return QStringLiteral("Usage: %1 [option]\n"
                          "Configures the Valdrin QN9 keyboard: keys, macros, lighting and profiles.\n"
                          "Without an option it opens its window, or brings a running copy's window to the front.\n"
                          "\n"
                          "  --minimized    start in the tray, the window hidden\n"
                          "  --profile N    switch the keyboard to profile N (1-5); a running copy's window follows\n"
                          "  --status       print whether the keyboard is connected, its firmware and profile;\n"
                          "                 exit code 0 when it is connected, 1 when not\n"
                          "  --export N FILE  write a copy of profile N's file to FILE, as SAVE does\n"
                          "  --import N FILE  take FILE as profile N, as LOAD does; the keyboard gets it when\n"
                          "                 N is its profile\n"
                          "  -h, --help     print this help and exit\n"
                          "  -v, --version  print the version and exit\n"
                          "\n"
                          "A bad command line prints one line on stderr and exits with code 2.\n")
        .arg(QLatin1String(kProgram));
}

QString commandLineVersion()
{
    return QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QStringLiteral(VALDRIN_VERSION));
}

int exitCodeOf(const CommandLine &command)
{
    return command.action == CommandLine::Action::Refused ? 2 : 0;
}

QByteArray requestOf(const CommandLine &command)
{
    if (command.action == CommandLine::Action::Profile)
        return "profile " + QByteArray::number(command.profile) + '\n';
    if (command.action == CommandLine::Action::Status)
        return "status\n";
    if (command.action == CommandLine::Action::Export || command.action == CommandLine::Action::Import)
        return (command.action == CommandLine::Action::Export ? "export " : "import ") + QByteArray::number(command.profile)
            + ' ' + command.file.toUtf8() + '\n';
    return QByteArray();
}
