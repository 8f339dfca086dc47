// The command line: what each option asks for, what a bad one is told, and the exit codes.
#include "commandline.h"

#include <QDir>
#include <QtTest>

// Each test feeds an argument list, with the program name put in front, to parseCommandLine. It
// then checks the chosen action, the minimized flag, the profile number, the file, the refusal
// text and exitCodeOf.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The action is kept as an int so the column holds a plain type, and QCOMPARE compares the
        // cast enum as a number.
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("refusalPart");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("profile");
        using A = CommandLine::Action;
        // An empty refusalPart means the arguments must be accepted with no refusal. Accepted rows
        // expect exit code 0, refused rows expect 2, and profile stays 0 unless a valid number was
        // parsed.
        QTest::newRow("nothing") << QStringList{} << int(A::Run) << false << QString() << 0 << 0;
        QTest::newRow("--minimized") << QStringList{"--minimized"} << int(A::Run) << true << QString() << 0 << 0;
        // A single dash in front of a long option name is accepted the same as two.
        QTest::newRow("-minimized") << QStringList{"-minimized"} << int(A::Run) << true << QString() << 0 << 0;
        QTest::newRow("--help") << QStringList{"--help"} << int(A::Help) << false << QString() << 0 << 0;
        QTest::newRow("-h") << QStringList{"-h"} << int(A::Help) << false << QString() << 0 << 0;
        QTest::newRow("--version") << QStringList{"--version"} << int(A::Version) << false << QString() << 0 << 0;
        // When --help comes with --minimized, help is chosen and minimized reads false, so the
        // switch is dropped rather than kept alongside.
        QTest::newRow("help wins") << QStringList{"--minimized", "--help"} << int(A::Help) << false << QString() << 0 << 0;
        QTest::newRow("--status") << QStringList{"--status"} << int(A::Status) << false << QString() << 0 << 0;
        QTest::newRow("--profile 3") << QStringList{"--profile", "3"} << int(A::Profile) << false << QString() << 0 << 3;
        QTest::newRow("--profile=5") << QStringList{"--profile=5"} << int(A::Profile) << false << QString() << 0 << 5;
        // A number outside 1 to 5 is refused with the range in the text, but the non-numeric "x"
        // on the next rows gets only "no profile 'x'".
        QTest::newRow("profile 0") << QStringList{"--profile", "0"} << int(A::Refused) << false << "no profile '0' (1-5)" << 2 << 0;
        QTest::newRow("profile 6") << QStringList{"--profile", "6"} << int(A::Refused) << false << "no profile '6' (1-5)" << 2 << 0;
        QTest::newRow("profile x") << QStringList{"--profile", "x"} << int(A::Refused) << false << "no profile 'x'" << 2 << 0;
        // With no value after --profile, the refusal need only mention the option.
        QTest::newRow("profile without N") << QStringList{"--profile"} << int(A::Refused) << false << "profile" << 2 << 0;
        // Two actions on one command line are refused, even when each one is valid alone.
        QTest::newRow("profile and status") << QStringList{"--profile", "2", "--status"} << int(A::Refused) << false
                                            << "cannot go together" << 2 << 0;
        QTest::newRow("unknown") << QStringList{"--bogus"} << int(A::Refused) << false << "bogus" << 2 << 0;
        // A switch that takes no value is refused when given one with "=", and the refusal names
        // the switch.
        QTest::newRow("a value to a switch") << QStringList{"--minimized=yes"} << int(A::Refused) << false << "minimized" << 2 << 0;
        // A bare argument with no --export or --import to take it is refused by name.
        QTest::newRow("a stray argument") << QStringList{"profile.pf"} << int(A::Refused) << false << "profile.pf" << 2 << 0;
    }

    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(bool, minimized);
        QFETCH(QString, refusalPart);
        QFETCH(int, exitCode);
        QFETCH(int, profile);
        // The list starts with the program name, as argv does, so the parser sees the arguments
        // from its second entry on.
        const CommandLine command = parseCommandLine(QStringList{"valdrin-qn9"} + arguments);
        QCOMPARE(int(command.action), action);
        QCOMPARE(command.minimized, minimized);
        QCOMPARE(exitCodeOf(command), exitCode);
        QCOMPARE(command.profile, profile);
        // Accepted rows must leave the refusal empty, not just free of some expected part.
        if (refusalPart.isEmpty()) {
            QVERIFY(command.refusal.isEmpty());
        } else {
            // One line naming what was wrong and where help is.
            QVERIFY2(command.refusal.contains(refusalPart), qPrintable(command.refusal));
            // The refusal begins with the program name and a colon, and the next two checks keep
            // it to one line that points to --help.
            QVERIFY(command.refusal.startsWith(QStringLiteral("valdrin-qn9: ")));
            QVERIFY(command.refusal.contains(QStringLiteral("--help")));
            QVERIFY(!command.refusal.contains(QLatin1Char('\n')));
        }
    }

    // --export and --import: a profile and one file, named from where the program was
    // started (a running copy that carries them out works in another folder).
    void fileOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refusalPart");
        using A = CommandLine::Action;
        // A relative file name is expected back as an absolute path under the directory that is
        // current when the test runs.
        const QString here = QDir::current().absoluteFilePath(QStringLiteral("p2.pf"));
        // An absolute path with a space in it is kept exactly as given.
        QTest::newRow("export") << QStringList{"--export", "2", "/tmp/a b.pf"} << int(A::Export) << 2 << "/tmp/a b.pf" << QString();
        QTest::newRow("import, relative") << QStringList{"--import", "5", "p2.pf"} << int(A::Import) << 5 << here << QString();
        // The file may come before the option, and the option may take its profile with "=".
        QTest::newRow("file first") << QStringList{"p2.pf", "--import=1"} << int(A::Import) << 1 << here << QString();
        QTest::newRow("no file") << QStringList{"--export", "2"} << int(A::Refused) << 0 << QString() << "--export needs a file";
        // An empty string counts as no file at all.
        QTest::newRow("empty file") << QStringList{"--import", "2", ""} << int(A::Refused) << 0 << QString() << "needs a file";
        // Only one file is taken, and the second is refused by name.
        QTest::newRow("two files") << QStringList{"--import", "2", "a.pf", "b.pf"} << int(A::Refused) << 0 << QString()
                                   << "unexpected argument 'b.pf'";
        QTest::newRow("profile 9") << QStringList{"--export", "9", "a.pf"} << int(A::Refused) << 0 << QString() << "no profile '9'";
        QTest::newRow("export and import") << QStringList{"--export", "1", "--import", "2", "a.pf"} << int(A::Refused) << 0
                                           << QString() << "--export and --import cannot go together";
        // The request built at the end of fileOptions is one line ending in '\n', so a file name
        // with a line break in it is refused.
        QTest::newRow("a line break") << QStringList{"--import", "1", "a\nb.pf"} << int(A::Refused) << 0 << QString()
                                      << "line break";
        // --status takes no file, so a file name after it is a stray argument.
        QTest::newRow("a file to --status") << QStringList{"--status", "a.pf"} << int(A::Refused) << 0 << QString()
                                            << "unexpected argument 'a.pf'";
    }

    void fileOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(int, profile);
        QFETCH(QString, file);
        QFETCH(QString, refusalPart);
        const CommandLine command = parseCommandLine(QStringList{"valdrin-qn9"} + arguments);
        QCOMPARE(int(command.action), action);
        QCOMPARE(command.profile, profile);
        QCOMPARE(command.file, file);
        // Exit code 2 is expected exactly when a refusal part is given, and 0 otherwise.
        QCOMPARE(exitCodeOf(command), refusalPart.isEmpty() ? 0 : 2);
        // An empty part is contained in any string, so this check only matters on refused rows.
        QVERIFY2(command.refusal.contains(refusalPart), qPrintable(command.refusal));
        // For the "export" row the request is "export 2 /tmp/a b.pf\n": the verb, the profile, one
        // space and the file as UTF-8, with the space inside the name left as it is.
        if (refusalPart.isEmpty())
            QCOMPARE(requestOf(command), QByteArray(action == int(CommandLine::Action::Export) ? "export " : "import ")
                                             + QByteArray::number(profile) + ' ' + file.toUtf8() + '\n');
    }

    // --help lists every option the parser takes.
    void helpListsEveryOption()
    {
        const QString help = commandLineHelp();
        // Each string must appear word for word in the help, including the argument placeholders N
        // and FILE.
        for (const char *option : {"--minimized", "--profile N", "--status", "--export N FILE", "--import N FILE", "--help",
                                   "--version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // The version line begins with the program name followed by a space.
        QVERIFY(commandLineVersion().startsWith(QStringLiteral("valdrin-qn9 ")));
    }
};

// No application object is created, since every function tested here works only on strings.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
