// The scene in the real utility, under Xvfb, against the virtual keyboard: the opening
// sequence, the settings panel and the skins as the user sees them, and the close
// button ending the program. With VALDRIN_SCREENSHOT_DIR set, the pictures of the
// window are also saved there (scripts/screenshots keeps them under docs/).

#include "evdevinputsource.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "runtimefolder.h"
#include "startup.h"
#include "virtualkeyboard.h"
#include "widget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Everything Qt Quick says about the scene: a warning from a scene file carries its url.
QStringList sceneMessages;
QtMessageHandler previousHandler = nullptr;

void keepSceneMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromScene = message.contains(QLatin1String("qrc:/modules/qml"))
        || message.contains(QLatin1String("file:modules/"))
        || (context.category && QByteArray(context.category).startsWith("qml"))
        || (context.category && QByteArray(context.category).startsWith("js"));
    if (fromScene && type != QtDebugMsg)
        sceneMessages << message;
    previousHandler(type, context, message);
}

} // namespace

class SceneRunTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RuntimeFolder> runtime;

    static QQuickItem *part(Widget &w, const char *name)
    {
        return w.view()->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }

    static QObject *animation(Widget &w, const char *name)
    {
        return w.view()->rootObject()->findChild<QObject *>(QLatin1String(name));
    }

    // The window as drawn, kept under `name` when pictures are asked for.
    static QImage picture(Widget &w, const QString &name)
    {
        const QImage image = w.grab().toImage();
        const QString folder = qEnvironmentVariable("VALDRIN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return image;
    }

    // The opening sequence run to its end.
    static bool opened(Widget &w)
    {
        return part(w, "pageArea")->isVisible() && !animation(w, "pa_X")->property("running").toBool()
            && part(w, "upItem")->y() == 0 && part(w, "downItem")->y() == 600 - part(w, "downItem")->height();
    }

private slots:
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(keepSceneMessages);
    }

    void init()
    {
        vkb::VirtualKeyboard::instance().reset();
        runtime = std::make_unique<RuntimeFolder>();
        QVERIFY(runtime->isValid());
        sceneMessages.clear();
    }

    void cleanup()
    {
        runtime.reset();
        QVERIFY2(sceneMessages.isEmpty(), qPrintable(sceneMessages.join(QLatin1Char('\n'))));
    }

    void openingShowsTheFrameWithoutAPage()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), 15000);
        QVERIFY(w.view()->isEnabled());
        QCOMPARE(part(w, "pageArea")->property("curID").toInt(), -1);
        QCOMPARE(part(w, "fnItem")->property("currentIndex").toInt(), -1);
        QVERIFY(part(w, "fnItem")->isVisible());
        QVERIFY(part(w, "pfItem")->isVisible());
        QCOMPARE(part(w, "logoWeb_img")->y(), 4.0);
        QCOMPARE(part(w, "logoWeb_img")->opacity(), 1.0);
        // The profile menu shows the keyboard's profiles, the current one chosen.
        QCOMPARE(part(w, "profileList")->property("count").toInt(), 5);
        QCOMPARE(part(w, "pfItem")->property("currentIndex").toInt(), int(w.view()->currentProfileIndex()));

        const QImage frame = picture(w, QStringLiteral("frame"));
        QCOMPARE(frame.size(), QSize(1000, 600));
        QCOMPARE(qAlpha(frame.pixel(500, 300)), 255); // the backdrop is drawn
        QCOMPARE(qAlpha(frame.pixel(0, 0)), 0); // outside its rounded corner

        // The settings panel slides in over the dimmed device area.
        QQuickItem *panel = part(w, "globalSettingPanel");
        part(w, "upItem")->setProperty("isGlobalSettingSelect", true);
        QTRY_COMPARE(panel->property("contentX").toDouble(), 0.0);
        QVERIFY(panel->isVisible());
        QCOMPARE(part(w, "pageArea")->opacity(), 0.2);
        picture(w, QStringLiteral("settings"));
        part(w, "upItem")->setProperty("isGlobalSettingSelect", false);
        QTRY_VERIFY(!panel->isVisible());

        // The key page open, in the first skin and then in the second: the same state,
        // drawn differently.
        QMetaObject::invokeMethod(part(w, "pageArea"), "show", Q_ARG(QVariant, 0));
        QTRY_COMPARE(part(w, "pageArea")->property("contentX").toDouble(), 0.0);
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        const QImage skin1 = w.grab().toImage();
        QQuickItem *settings = part(w, "pageGlobalsetting");
        settings->setProperty("skin_No", 2);
        QMetaObject::invokeMethod(w.view()->rootObject(), "setSkin");
        QTRY_VERIFY(w.grab().toImage().pixel(500, 300) != skin1.pixel(500, 300));
        const QImage skin2 = picture(w, QStringLiteral("skin2"));
        QVERIFY(skin2.pixel(500, 300) != skin1.pixel(500, 300));
        QVERIFY(skin2.pixel(100, 300) != skin1.pixel(100, 300)); // the function menu too
        hooks->removeHooks();
    }

    // The lighting preview on the colour page, playing ripples (0x09): a key typed on the
    // desktop lights the keys around it on the drawn keyboard; the preview's timer runs
    // only while the page is shown and the window is on the screen.
    void previewFollowsTypedKeysWhileShown()
    {
        if (EvdevInputSource::open(InputKind::Keys))
            QSKIP("evdev keyboards are readable here: the hooks do not read the display");
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), 15000);
        QObject *controler = animation(w, "effectControler");
        QObject *timer = animation(w, "previewTimer");
        QObject *model = part(w, "colorModel");
        QVERIFY(controler && timer && model);
        QVERIFY(!timer->property("running").toBool());

        part(w, "pageColor")->setProperty("effectIndex", 0x09);
        QMetaObject::invokeMethod(part(w, "pageArea"), "show", Q_ARG(QVariant, 2));
        QTRY_VERIFY(timer->property("running").toBool());
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        QCOMPARE(timer->property("interval").toInt(), 35); // fastest speed

        // Matrix positions: H 57; around it G 56, J 58, Y 41, U 42, B 72, N 73; far away
        // Esc 0 and the keypad's 0 100.
        const QVariantList keys = model->property("getKey").toList();
        const auto alpha = [&](int matrix) { return keys.at(matrix).value<QObject *>()->property("_Alpha").toInt(); };
        const QList<int> around{56, 58, 41, 42, 72, 73};
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("h")}).isEmpty());
        QTRY_VERIFY(std::all_of(around.begin(), around.end(), [&](int m) { return alpha(m) > 0; }));
        QCOMPARE(alpha(0), 0);
        QCOMPARE(alpha(100), 0);
        picture(w, QStringLiteral("preview-ripple"));

        // Another page: the preview stops.
        QMetaObject::invokeMethod(part(w, "pageArea"), "show", Q_ARG(QVariant, 0));
        QTRY_VERIFY(!timer->property("running").toBool());
        QMetaObject::invokeMethod(part(w, "pageArea"), "show", Q_ARG(QVariant, 2));
        QTRY_VERIFY(timer->property("running").toBool());

        // The window hidden in the tray: the preview stops, and goes on from where it was.
        // Breathing at the slowest speed (160 ms a tick) counts up by one a tick.
        part(w, "pageColor")->setProperty("effectIndex", 0x01);
        part(w, "pageColor")->setProperty("speedPosition", 1);
        QMetaObject::invokeMethod(part(w, "pageColor"), "playEffect", Q_ARG(QVariant, true));
        QTRY_VERIFY(controler->property("count").toInt() > 2);
        w.hide();
        QTRY_VERIFY(!timer->property("running").toBool());
        const int count = controler->property("count").toInt();
        QSignalSpy ticks(controler, SIGNAL(countChanged()));
        w.showNormal();
        QTRY_VERIFY(timer->property("running").toBool());
        QTRY_COMPARE(ticks.count(), 1);
        QCOMPARE(controler->property("count").toInt(), count + 1);
        hooks->removeHooks();
    }

    // Four effects as the colour page shows them while they play: the drawn keyboard
    // changes on the screen from tick to tick.
    void previewPlaysEffects()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), 15000);
        QObject *controler = animation(w, "effectControler");
        QQuickItem *page = part(w, "pageColor");
        QMetaObject::invokeMethod(part(w, "pageArea"), "show", Q_ARG(QVariant, 2));
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        QTRY_COMPARE(part(w, "pageArea")->property("contentX").toDouble(), 0.0);

        // The drawn keyboard inside the window: page area (171, 96), keyboard (23, 97).
        const QRect keyboard(171 + 23, 96 + 97, 706, 198);
        struct Shown { int effect; int colorIndex; int ticks; const char *name; };
        const Shown effects[] = {
            {0x02, 7, 40, "preview-wave"}, // rows lit in turn, cycling colours
            {0x04, 6, 12, "preview-marquee"},
            {0x06, 6, 6, "preview-induction-brighten"},
            {0x0B, 6, 24, "preview-spotlight"},
        };
        for (const Shown &shown : effects) {
            page->property("lvColorIndex").value<QObject *>()->setProperty("currentIndex", shown.colorIndex);
            page->setProperty("effectIndex", shown.effect);
            QMetaObject::invokeMethod(page, "playEffect", Q_ARG(QVariant, true));
            QSignalSpy ticks(controler, SIGNAL(tmrTrigged()));
            QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= shown.ticks, 10000);
            const QImage before = picture(w, QLatin1String(shown.name)).copy(keyboard);
            QTRY_VERIFY2(w.grab().toImage().copy(keyboard) != before, shown.name);
        }
        hooks->removeHooks();
    }

    // The program itself: a click of the top bar's close button (a real pointer event)
    // plays the closing animation, then the program ends. Also on one CPU, where Qt's
    // global pool has a single thread: nothing of the link may hold it, or the window
    // freezes as soon as it paints a scaled picture there.
    void closeButtonEndsTheProgram_data()
    {
        QTest::addColumn<QStringList>("launcher");
        QTest::newRow("every CPU") << QStringList();
        QTest::newRow("one CPU") << QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), QStringLiteral("0")};
    }
    void closeButtonEndsTheProgram()
    {
        QFETCH(QStringList, launcher);
        QTemporaryDir installed;
        const QString executable = installed.filePath(QStringLiteral("valdrin-qn9"));
        QVERIFY(QFile::copy(QStringLiteral(VALDRIN_EXECUTABLE), executable));
        QVERIFY(QDir().rename(runtime->filePath(QStringLiteral("modules")),
                              installed.filePath(QStringLiteral("modules"))));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VALDRIN_VIRTUAL_HIDAPI));
        env.insert(QStringLiteral("TMPDIR"), installed.path()); // its own single-instance lock
        program.setProcessEnvironment(env);
        const QStringList command = launcher + QStringList{executable};
        program.start(command.first(), command.mid(1));
        QVERIFY(program.waitForStarted());

        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = xdotool({"search", "--onlyvisible", "--pid",
                                                     QString::number(program.processId())})).isEmpty(), 15000);
        window = window.split(QLatin1Char('\n')).first();

        // The button answers once the opening sequence has brought the top bar in: click
        // until the program ends, giving each click time to play the closing animation.
        QElapsedTimer sinceClick;
        for (int click = 0; click < 8 && program.state() == QProcess::Running; ++click) {
            xdotool({"mousemove", "--window", window, "974", "17", "click", "1"});
            sinceClick.start();
            program.waitForFinished(5000);
        }
        QCOMPARE(program.state(), QProcess::NotRunning);
        const qint64 closingTook = sinceClick.elapsed();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The closing animation (800 ms by default) runs before the window goes.
        QVERIFY2(closingTook >= 600, qPrintable(QString::number(closingTook)));

        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(!errors.contains(QLatin1String("qrc:/modules/qml")) && !errors.contains(QLatin1String("qml:"))
                     && !errors.contains(QLatin1String("file:modules/")),
                 qPrintable(errors));
    }

private:
    static QString xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(5000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }
};

QTEST_MAIN(SceneRunTest)
#include "tst_scenerun.moc"
