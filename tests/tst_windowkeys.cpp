// Keys typed into the utility's own window where no system-wide source can start: the
// real Widget started as the utility starts, with the hooks' sources chosen by the test,
// and xdotool typing into the focused window.

#include "inputhooks.h"
#include "keyreports.h"
#include "myqquickview.h"
#include "patience.h"
#include "runtimefolder.h"
#include "startup.h"
#include "virtualkeyboard.h"
#include "widget.h"
#include "xdotool.h"

#include <QKeyEvent>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {
// The display's root window, as xwininfo names it ("0x1e1").
QString rootWindow()
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    info.waitForFinished(5000);
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("Window id: (0x[0-9a-f]+)")).match(QString::fromLatin1(info.readAllStandardOutput()));
    return id.hasMatch() ? id.captured(1) : QStringLiteral("none");
}

// No system-wide source can start.
InputSourceFactory noSources()
{
    return {[] { return nullptr; }, [] { return nullptr; }};
}

// System-wide sources that start and stay silent.
InputSourceFactory silentSources()
{
    return {[] { return std::make_unique<InputSource>(); }, [] { return std::make_unique<InputSource>(); }};
}

// Counts the key releases the window system hands the application's windows.
struct ReleaseCount : QObject
{
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType() && event->spontaneous())
            ++count;
        return false;
    }
};
} // namespace

class WindowKeysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RuntimeFolder> runtime;
    std::unique_ptr<Widget> window;
    std::unique_ptr<InputHooks> hooks;

    QObject *scene() const { return window->view()->rootObject(); }

    bool start(InputSourceFactory sources)
    {
        window = std::make_unique<Widget>();
        hooks = startUtility(*window, std::move(sources));
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get(), 10000);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing: scripts/setup installs it");
    }

    void init()
    {
        vkb::VirtualKeyboard::instance().reset();
        runtime = std::make_unique<RuntimeFolder>();
        QVERIFY(runtime->isValid());
    }

    void cleanup()
    {
        hooks.reset();
        window.reset();
        runtime.reset();
    }

    // Translated as the system-wide sources translate: the keypad Enter apart from
    // Enter, Pause, Print Screen pressed with Alt (xdotool lets Alt go first).
    void windowKeysReachTheSceneWithoutASystemSource_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<KeyReport>>("reports");
        QTest::newRow("a") << "a" << QList<KeyReport>{{true, 0x04}, {false, 0x04}};
        QTest::newRow("keypad Enter") << "KP_Enter" << QList<KeyReport>{{true, 0x58}, {false, 0x58}};
        QTest::newRow("Enter") << "Return" << QList<KeyReport>{{true, 0x28}, {false, 0x28}};
        QTest::newRow("Pause") << "Pause" << QList<KeyReport>{{true, 0x48}, {false, 0x48}};
        QTest::newRow("Alt+Print Screen")
            << "alt+Print" << QList<KeyReport>{{true, 0xE2}, {true, 0x46}, {false, 0xE2}, {false, 0x46}};
    }

    void windowKeysReachTheSceneWithoutASystemSource()
    {
        QFETCH(QString, keys);
        QFETCH(QList<KeyReport>, reports);
        QVERIFY(start(noSources()));
        QVERIFY(!hooks->keyboardHookHeld());
        QVERIFY(hooks->windowKeysOnly());
        QSignalSpy spy(scene(), SIGNAL(msg_KB(bool, int)));
        QVERIFY(xdotoolSucceeds({QStringLiteral("key"), keys}));
        QTRY_COMPARE(keyReports(spy), reports);
    }

    // With a system-wide keyboard source held, that source alone delivers keys: the
    // window's own would come a second time.
    void heldSystemSourceKeepsWindowKeysOut()
    {
        QVERIFY(start(silentSources()));
        QVERIFY(hooks->keyboardHookHeld());
        QVERIFY(!hooks->windowKeysOnly());
        QSignalSpy spy(scene(), SIGNAL(msg_KB(bool, int)));
        ReleaseCount released;
        qApp->installEventFilter(&released);
        QVERIFY(xdotoolSucceeds({QStringLiteral("key"), QStringLiteral("b")}));
        // Once the window has had the key, whatever it delivered has been delivered.
        QTRY_COMPARE(released.count, 1);
        QCOMPARE(keyReports(spy), QList<KeyReport>{});
    }

    // A key still held when the utility loses the focus is let go elsewhere, out of its
    // sight: it counts as released, so its next press is reported again.
    void keyHeldWhenTheFocusGoesIsReleased()
    {
        QVERIFY(start(noSources()));
        QSignalSpy spy(scene(), SIGNAL(msg_KB(bool, int)));
        const auto letGo = qScopeGuard([] { xdotoolSucceeds({QStringLiteral("keyup"), QStringLiteral("c")}); });
        QVERIFY(xdotoolSucceeds({QStringLiteral("keydown"), QStringLiteral("c")}));
        QTRY_COMPARE(keyReports(spy), (QList<KeyReport>{{true, 0x06}}));
        // The focus goes to the desktop, with the pointer off the window: the key's
        // repeats go to the desktop too.
        QVERIFY(xdotoolSucceeds({QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")}));
        QVERIFY(xdotoolSucceeds({QStringLiteral("windowfocus"), rootWindow()}));
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
        QTRY_COMPARE(keyReports(spy), (QList<KeyReport>{{true, 0x06}, {false, 0x06}}));

        // Back in the window, once let go, the key's next press is a press again.
        QVERIFY(xdotoolSucceeds({QStringLiteral("keyup"), QStringLiteral("c")}));
        QVERIFY(xdotoolSucceeds({QStringLiteral("windowfocus"), QString::number(window->winId())}));
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 10000));
        QVERIFY(xdotoolSucceeds({QStringLiteral("key"), QStringLiteral("c")}));
        QTRY_COMPARE(keyReports(spy), (QList<KeyReport>{{true, 0x06}, {false, 0x06}, {true, 0x06}, {false, 0x06}}));
    }
};

QTEST_MAIN(WindowKeysTest)
#include "tst_windowkeys.moc"
