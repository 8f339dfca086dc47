// The command line: what each option asks for, what a bad one is told, and the exit codes.
#include "commandline.h"

#include <QtTest>

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("refusalPart");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("profile");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << int(A::Run) << false << QString() << 0 << 0;
        QTest::newRow("--minimized") << QStringList{"--minimized"} << int(A::Run) << true << QString() << 0 << 0;
        QTest::newRow("-minimized") << QStringList{"-minimized"} << int(A::Run) << true << QString() << 0 << 0;
        QTest::newRow("--help") << QStringList{"--help"} << int(A::Help) << false << QString() << 0 << 0;
        QTest::newRow("-h") << QStringList{"-h"} << int(A::Help) << false << QString() << 0 << 0;
        QTest::newRow("--version") << QStringList{"--version"} << int(A::Version) << false << QString() << 0 << 0;
        QTest::newRow("help wins") << QStringList{"--minimized", "--help"} << int(A::Help) << false << QString() << 0 << 0;
        QTest::newRow("--status") << QStringList{"--status"} << int(A::Status) << false << QString() << 0 << 0;
        QTest::newRow("--profile 3") << QStringList{"--profile", "3"} << int(A::Profile) << false << QString() << 0 << 3;
        QTest::newRow("--profile=5") << QStringList{"--profile=5"} << int(A::Profile) << false << QString() << 0 << 5;
        QTest::newRow("profile 0") << QStringList{"--profile", "0"} << int(A::Refused) << false << "no profile '0' (1-5)" << 2 << 0;
        QTest::newRow("profile 6") << QStringList{"--profile", "6"} << int(A::Refused) << false << "no profile '6' (1-5)" << 2 << 0;
        QTest::newRow("profile x") << QStringList{"--profile", "x"} << int(A::Refused) << false << "no profile 'x'" << 2 << 0;
        QTest::newRow("profile without N") << QStringList{"--profile"} << int(A::Refused) << false << "profile" << 2 << 0;
        QTest::newRow("profile and status") << QStringList{"--profile", "2", "--status"} << int(A::Refused) << false
                                            << "cannot go together" << 2 << 0;
        QTest::newRow("unknown") << QStringList{"--bogus"} << int(A::Refused) << false << "bogus" << 2 << 0;
        QTest::newRow("a value to a switch") << QStringList{"--minimized=yes"} << int(A::Refused) << false << "minimized" << 2 << 0;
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
        const CommandLine command = parseCommandLine(QStringList{"valdrin-qn9"} + arguments);
        QCOMPARE(int(command.action), action);
        QCOMPARE(command.minimized, minimized);
        QCOMPARE(exitCodeOf(command), exitCode);
        QCOMPARE(command.profile, profile);
        if (refusalPart.isEmpty()) {
            QVERIFY(command.refusal.isEmpty());
        } else {
            // One line naming what was wrong and where help is.
            QVERIFY2(command.refusal.contains(refusalPart), qPrintable(command.refusal));
            QVERIFY(command.refusal.startsWith(QStringLiteral("valdrin-qn9: ")));
            QVERIFY(command.refusal.contains(QStringLiteral("--help")));
            QVERIFY(!command.refusal.contains(QLatin1Char('\n')));
        }
    }

    // --help lists every option the parser takes.
    void helpListsEveryOption()
    {
        const QString help = commandLineHelp();
        for (const char *option : {"--minimized", "--profile N", "--status", "--help", "--version"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(commandLineVersion().startsWith(QStringLiteral("valdrin-qn9 ")));
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
