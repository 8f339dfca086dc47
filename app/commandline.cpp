#include "commandline.h"

#include <QCommandLineParser>

namespace {
const char kProgram[] = "valdrin-qn9";

struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption minimized{QStringLiteral("minimized")};
    QCommandLineOption profile{QStringLiteral("profile"), QString(), QStringLiteral("N")};
    QCommandLineOption status{QStringLiteral("status")};
};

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
    parser.addOptions({options.help, options.version, options.minimized, options.profile, options.status});

    CommandLine command;
    if (!parser.parse(arguments)) {
        command.action = CommandLine::Action::Refused;
        command.refusal = refused(parser.errorText());
    } else if (!parser.positionalArguments().isEmpty()) {
        command.action = CommandLine::Action::Refused;
        command.refusal = refused(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    } else if (parser.isSet(options.help)) {
        command.action = CommandLine::Action::Help;
    } else if (parser.isSet(options.version)) {
        command.action = CommandLine::Action::Version;
    } else if (parser.isSet(options.profile) && parser.isSet(options.status)) {
        command.action = CommandLine::Action::Refused;
        command.refusal = refused(QStringLiteral("--profile and --status cannot go together"));
    } else if (parser.isSet(options.profile)) {
        bool isNumber = false;
        const QString given = parser.value(options.profile);
        const int n = given.toInt(&isNumber);
        if (!isNumber || n < 1 || n > CommandLine::kProfiles) {
            command.action = CommandLine::Action::Refused;
            command.refusal = refused(QStringLiteral("no profile '%1' (1-%2)").arg(given).arg(CommandLine::kProfiles));
        } else {
            command.action = CommandLine::Action::Profile;
            command.profile = n;
        }
    } else if (parser.isSet(options.status)) {
        command.action = CommandLine::Action::Status;
    } else {
        command.minimized = parser.isSet(options.minimized);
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
    return QByteArray();
}
