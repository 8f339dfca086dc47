// The scene in the real utility, under Xvfb, against the virtual keyboard: the opening
// sequence, the settings panel and the skins as the user sees them, and the close
// button ending the program. With VALDRIN_SCREENSHOT_DIR set, the pictures of the
// window are also saved there (scripts/screenshots keeps them under docs/).

#include "autoprofiles.h"
#include "evdevinputsource.h"
#include "hex.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "patience.h"
#include "replacementwatch.h"
#include "runtimefolder.h"
#include "scenedriving.h"
#include "startup.h"
#include "virtualkeyboard.h"
#include "widget.h"
#include "xdotool.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJSValue>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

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

using scene::drawn;
using scene::keyItem;
using scene::matrixOf;
using scene::pairAt;

class SceneRunTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RuntimeFolder> runtime;

    static QQuickItem *part(Widget &w, const char *name)
    {
        return w.view()->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }

    // A page is made when first needed; these cases reach into one before it is shown.
    static void makePage(Widget &w, const char *page)
    {
        QVERIFY(QMetaObject::invokeMethod(part(w, page), "make"));
    }

    // Whether the drawn item is there and visible: a page is made when first shown.
    static bool isShown(Widget &w, const char *name)
    {
        const QQuickItem *item = drawn(w, name);
        return item && item->isVisible();
    }

    static QObject *animation(Widget &w, const char *name)
    {
        return w.view()->rootObject()->findChild<QObject *>(QLatin1String(name));
    }

    // The scene as the window shows it: the view fills the whole window.
    static QImage shot(Widget &w)
    {
        return w.view()->grabWindow();
    }

    // The window as drawn, kept under `name` when pictures are asked for.
    static QImage picture(Widget &w, const QString &name)
    {
        const QImage image = shot(w);
        const QString folder = qEnvironmentVariable("VALDRIN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return image;
    }

    // Pictures drawn unsmoothed that are not drawn at their own size: each would be
    // scaled without smoothing, and look coarse. Counts in `checked` those looked at.
    static QStringList scaledUnsmoothed(QQuickItem *under, int &checked)
    {
        QStringList found;
        for (QQuickItem *child : under->childItems()) {
            found += scaledUnsmoothed(child, checked);
            if (!child->inherits("QQuickImage") || child->smooth() || child->property("status").toInt() != 1)
                continue;
            ++checked;
            bool turned = false;
            for (const QQuickItem *item = child; item; item = item->parentItem())
                turned = turned || item->scale() != 1.0 || item->rotation() != 0.0;
            const QSize own = child->property("sourceSize").toSize();
            if (turned || child->size() != QSizeF(own))
                found << QStringLiteral("%1 %2x%3 drawn %4x%5%6")
                             .arg(child->property("source").toUrl().toString())
                             .arg(own.width())
                             .arg(own.height())
                             .arg(child->width())
                             .arg(child->height())
                             .arg(turned ? QStringLiteral(", turned or scaled") : QString());
        }
        return found;
    }

    // The macro page shown, its slide over, and the shipped macro of slot 0 (the first
    // row) chosen; the page is returned.
    static QQuickItem *openFirstMacro(Widget &w)
    {
        click(drawn(w, "fnButton1"));
        if (!QTest::qWaitFor([&w] { return isShown(w, "pageMacro"); }, kPatienceMs))
            return nullptr;
        QQuickItem *page = drawn(w, "pageMacro");
        if (!QTest::qWaitFor([&w] { return !animation(w, "pa_X")->property("running").toBool(); }, kPatienceMs))
            return nullptr;
        click(drawn(w, "macroFileList"), QPointF(30, 10));
        const bool chosen = QTest::qWaitFor(
            [page] { return page->property("currentName").toString() == QLatin1String("Macro. 001"); }, kPatienceMs);
        return chosen ? page : nullptr;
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
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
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
        const QImage skin1 = shot(w);
        QQuickItem *settings = part(w, "pageGlobalsetting");
        settings->setProperty("skin_No", 2);
        QMetaObject::invokeMethod(w.view()->rootObject(), "setSkin");
        QTRY_VERIFY(shot(w).pixel(500, 300) != skin1.pixel(500, 300));
        const QImage skin2 = picture(w, QStringLiteral("skin2"));
        QVERIFY(skin2.pixel(500, 300) != skin1.pixel(500, 300));
        QVERIFY(skin2.pixel(100, 300) != skin1.pixel(100, 300)); // the function menu too
        hooks->removeHooks();
    }

    // The pictures drawn without smoothing (the cheaper way to draw) are drawn at their
    // own size, so that nothing is scaled coarsely: in both skins, with every page and the
    // settings panel made.
    void unsmoothedPicturesAreNotScaled()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        part(w, "upItem")->setProperty("isGlobalSettingSelect", true);
        QTRY_COMPARE(part(w, "globalSettingPanel")->property("contentX").toDouble(), 0.0);
        for (const char *page : {"keyPage", "macroPage", "colourPage", "backlightPage"})
            makePage(w, page);
        for (const int skin : {1, 2}) {
            part(w, "pageGlobalsetting")->setProperty("skin_No", skin);
            QMetaObject::invokeMethod(w.view()->rootObject(), "setSkin");
            QTRY_COMPARE(part(w, "pageGlobalsetting")->property("status").toInt(), 1);
            for (int page = 0; page < 4; ++page) {
                QMetaObject::invokeMethod(part(w, "pageArea"), "show", Q_ARG(QVariant, page));
                QTRY_COMPARE(part(w, "pageArea")->property("curID").toInt(), page);
                int checked = 0;
                const QStringList scaled = scaledUnsmoothed(w.view()->rootObject(), checked);
                QVERIFY2(scaled.isEmpty(), qPrintable(scaled.join(QLatin1Char('\n'))));
                // The backdrop, the menus, the panel, the shown page's keys or controls.
                QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
            }
        }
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
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        makePage(w, "colourPage");
        QObject *controler = animation(w, "effectControler");
        QObject *timer = animation(w, "previewTimer");
        QObject *model = part(w, "colorModel");
        QVERIFY(controler && timer && model);
        QVERIFY(!timer->property("running").toBool());

        QVERIFY(QMetaObject::invokeMethod(part(w, "pageColor"), "selectEffect", Q_ARG(QVariant, 0x09), Q_ARG(bool, true)));
        part(w, "pageColor")->setProperty("speedPosition", 4);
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
        QVERIFY(QMetaObject::invokeMethod(part(w, "pageColor"), "selectEffect", Q_ARG(QVariant, 0x01), Q_ARG(bool, true)));
        part(w, "pageColor")->setProperty("speedPosition", 1);
        QVERIFY(QMetaObject::invokeMethod(part(w, "pageColor"), "playEffect", Q_ARG(bool, true)));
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
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        makePage(w, "colourPage");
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
            QVERIFY(QMetaObject::invokeMethod(page, "selectEffect", Q_ARG(QVariant, shown.effect), Q_ARG(bool, true)));
            QVERIFY(QMetaObject::invokeMethod(page, "playEffect", Q_ARG(bool, true)));
            QSignalSpy ticks(controler, SIGNAL(tmrTrigged()));
            QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= shown.ticks, kPatienceMs);
            const QImage before = picture(w, QLatin1String(shown.name)).copy(keyboard);
            QTRY_VERIFY2(shot(w).copy(keyboard) != before, shown.name);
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
        QTRY_VERIFY_WITH_TIMEOUT(!(window = visibleWindowOf(program.processId())).isEmpty(), kPatienceMs);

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

    // The key page used as a user does, with the pointer and the keyboard (xdotool):
    // what is applied reaches the profile file and the keyboard's memory, a chosen macro
    // reaches its slot at once, a combination typed with real keys reaches the
    // combination table, and another profile shows its own assignment.
    void keyPageAssignsKeysOnTheKeyboard()
    {
        const int keyA = matrixOf(QStringLiteral("A"));
        const int keyB = matrixOf(QStringLiteral("B"));
        const int keyD = matrixOf(QStringLiteral("D"));
        QVERIFY(keyA >= 0 && keyB >= 0 && keyD >= 0);
        // The macro of slot 0 presses and releases A; the second profile gives A MUTE.
        QVERIFY(runtime->write(QStringLiteral("modules/macro/Macro. 001.bin"),
                               "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=A    [Down]\n1=A      [Up]\n"));
        QByteArray second = readAll(runtime->filePath(QStringLiteral("modules/setting/p2.bin")));
        const QByteArray defaultOfA = QByteArray::number(keyA) + "=4, 0\n";
        QVERIFY(second.contains("\n" + defaultOfA));
        second.replace("\n" + defaultOfA, "\n" + QByteArray::number(keyA) + "=226, 48\n");
        QVERIFY(runtime->write(QStringLiteral("modules/setting/p2.bin"), second));

        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
        const int profile = keyboard.activeProfile();
        QCOMPARE(profile, 0); // the keyboard starts on the first profile
        click(drawn(w, "fnButton0"));
        QTRY_VERIFY(isShown(w, "keyFunctions"));
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());

        // Game mode on: the keyboard is told at once, and the function block answers.
        click(drawn(w, "gameMode"));
        QTRY_COMPARE(int(keyboard.options()[0]), 1);
        QTRY_COMPARE(drawn(w, "keyFunctions")->opacity(), 1.0);

        // A becomes VOLUME UP.
        click(keyItem(w, keyA));
        QTRY_COMPARE(drawn(w, "keyboardModel")->property("selectedMatrix").toInt(), keyA);
        chooseRow(drawn(w, "_menu1"), 1);
        {   // The open media list, over the drawn keyboard, in the picture.
            QQuickItem *media = drawn(w, "_menu2_2");
            click(media);
            QTRY_VERIFY(media->property("isOpen").toBool());
            QTRY_COMPARE(media->findChild<QQuickItem *>(QStringLiteral("list"))->y(), 0.0);
            picture(w, QStringLiteral("dropdown-open"));
            click(media);
            QTRY_VERIFY(!media->findChild<QQuickItem *>(QStringLiteral("list"))->isVisible());
        }
        chooseRow(drawn(w, "_menu2_2"), 5);
        QTRY_COMPARE(keyItem(w, keyA)->property("keyCode").toInt(), 0x30E9);
        click(drawn(w, "applyButton"));
        QTRY_COMPARE(pairAt(keyboard.profile(profile).keyMatrix, keyA), QStringLiteral("E9 30"));
        const QString profileFile = runtime->filePath(QStringLiteral("modules/setting/p%1.bin").arg(profile + 1));
        QVERIFY(readAll(profileFile).contains("\n" + QByteArray::number(keyA) + "=233, 48\n"));
        QTRY_VERIFY(w.view()->isEnabled()); // the apply's busy protection has ended

        // B becomes the macro of slot 0, looping until any key is pressed: the macro is on
        // the keyboard at once, the key on apply.
        click(keyItem(w, keyB));
        QTRY_COMPARE(drawn(w, "keyboardModel")->property("selectedMatrix").toInt(), keyB);
        chooseRow(drawn(w, "_menu1"), 2);
        click(drawn(w, "isAlways2"));
        QTRY_VERIFY(drawn(w, "isAlways2")->property("isSelect").toBool());
        picture(w, QStringLiteral("keys-macro"));
        chooseRow(drawn(w, "_menu2_4"), 0);
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 10), QStringLiteral("00 01 01 04 81 04 00 00 00 00"));
        QCOMPARE(pairAt(keyboard.profile(profile).keyMatrix, keyB), QStringLiteral("05 00"));
        click(drawn(w, "applyButton"));
        QTRY_COMPARE(pairAt(keyboard.profile(profile).keyMatrix, keyB), QStringLiteral("00 43"));
        QTRY_VERIFY(w.view()->isEnabled());

        // D becomes L-CTRL with C: the combination typed on the keyboard.
        click(keyItem(w, keyD));
        QTRY_COMPARE(drawn(w, "keyboardModel")->property("selectedMatrix").toInt(), keyD);
        chooseRow(drawn(w, "_menu1"), 3);
        QVERIFY(xdotool({"key", "ctrl+c"}).isEmpty());
        QTRY_COMPARE(drawn(w, "_menu2_6")->property("text").toString(), QStringLiteral("LCtrl+C"));
        // The picture without a key under the pointer.
        const QPointF aside = drawn(w, "gameMode")->mapToGlobal(QPointF(0, 60));
        xdotool({"mousemove", QString::number(qRound(aside.x())), QString::number(qRound(aside.y()))});
        const auto keyUnderPointer = [&w] {
            const QList<QQuickItem *> keys = drawn(w, "keyboardModel")->childItems();
            return std::any_of(keys.cbegin(), keys.cend(), [](QQuickItem *k) { return k->property("isHovered").toBool(); });
        };
        QTRY_VERIFY(!keyUnderPointer());
        picture(w, QStringLiteral("keys"));
        click(drawn(w, "confirmButton"));
        QTRY_COMPARE(keyItem(w, keyD)->property("keyCode").toInt(), 0xE0);
        // Confirmed, the box takes no more keys: Tab, seen by the scene, is not added.
        QVERIFY(xdotool({"key", "Tab"}).isEmpty());
        QTRY_COMPARE(part(w, "main_T5")->property("lastPressKeyCode").toInt(), 0x2B);
        QCOMPARE(drawn(w, "_menu2_6")->property("text").toString(), QStringLiteral("LCtrl+C"));
        // The matrix and the combination keys both change: one replacement of the file.
        ReplacementWatch watch(QFileInfo(profileFile).path());
        QVERIFY(watch.isValid());
        click(drawn(w, "applyButton"));
        QTRY_COMPARE(pairAt(keyboard.profile(profile).comboMatrix, keyD), QStringLiteral("06 00"));
        QCOMPARE(pairAt(keyboard.profile(profile).keyMatrix, keyD), QStringLiteral("E0 00"));
        QVERIFY(readAll(profileFile).contains("\n" + QByteArray::number(keyD) + "=6, 0\n"));
        QCOMPARE(watch.count(QFileInfo(profileFile).fileName()), 1);
        QTRY_VERIFY(w.view()->isEnabled());

        // B becomes C by KEYBOARD, a click on the key input and C pressed; APPLY sends it.
        click(keyItem(w, keyB));
        QTRY_COMPARE(drawn(w, "keyboardModel")->property("selectedMatrix").toInt(), keyB);
        chooseRow(drawn(w, "_menu1"), 0);
        click(drawn(w, "_menu2_0"));
        QTRY_VERIFY(drawn(w, "_menu2_0")->property("isSelect").toBool());
        QCOMPARE(keyItem(w, keyB)->property("keyCode").toInt(), 0x4300); // a click alone changes nothing
        QVERIFY(xdotool({"key", "c"}).isEmpty());
        QTRY_COMPARE(keyItem(w, keyB)->property("keyCode").toInt(), 6);
        click(drawn(w, "applyButton"));
        QTRY_COMPARE(pairAt(keyboard.profile(profile).keyMatrix, keyB), QStringLiteral("06 00"));
        QTRY_VERIFY(w.view()->isEnabled());

        // The second profile: A shows MUTE there.
        click(drawn(w, "profileRow1"));
        QTRY_COMPARE(int(keyboard.activeProfile()), 1);
        QTRY_COMPARE(keyItem(w, keyA)->property("keyCode").toInt(), 0x30E2);
        QCOMPARE(keyItem(w, keyD)->property("keyCode").toInt(), 7);
        click(keyItem(w, keyA));
        QTRY_VERIFY(drawn(w, "_menu2_2")->isVisible());
        QCOMPARE(drawn(w, "_menu2_2")->findChild<QQuickItem *>(QStringLiteral("fieldText"))->property("text").toString(),
                 QStringLiteral("MUTE"));
        hooks->removeHooks();
    }

    // The macro page used as a user does: the macro that owns slot 0 recorded from a key
    // typed on the desktop, then a delay and the middle button inserted; the file and the
    // keyboard's slot follow each step. A key typed while the page is hidden is not taken.
    // The key page without the mouse: Tab to the page, game mode, the drawn keyboard (the
    // arrow keys pick a key), the key field (Enter, then the key typed) and APPLY (Space):
    // the keyboard's matrix and the profile file hold the key typed.
    void keyPageWorksFromTheKeyboardAlone()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
        const int profile = keyboard.activeProfile();
        // A click on an empty part of the frame gives the window the keyboard.
        click(drawn(w, "main_T5"), QPointF(500, 70));
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow *>(w.view()));

        const auto pressUntil = [&w](const char *key, const QString &name) { pressUntilFocused(w, key, name); };

        pressUntil("Tab", QStringLiteral("fnButton0"));
        QVERIFY(xdotool({"key", "space"}).isEmpty());
        QTRY_VERIFY(isShown(w, "keyFunctions"));
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        pressUntil("Tab", QStringLiteral("gameMode"));
        QVERIFY(xdotool({"key", "space"}).isEmpty());
        QTRY_COMPARE(int(keyboard.options()[0]), 1);

        // Back to the drawn keyboard; Right twice picks the key two to the right.
        pressUntil("shift+Tab", QStringLiteral("keyboardModel"));
        QQuickItem *model = drawn(w, "keyboardModel");
        for (int n = 0; n < 2; ++n) {
            const int before = model->property("selectedMatrix").toInt();
            QVERIFY(xdotool({"key", "Right"}).isEmpty());
            QTRY_VERIFY(model->property("selectedMatrix").toInt() != before);
        }
        const int chosen = model->property("selectedMatrix").toInt();
        QQuickItem *key = keyItem(w, chosen);
        QVERIFY(key);
        QVERIFY(key->property("keyCode").toInt() != 0x06);
        picture(w, QStringLiteral("keys-focus"));

        pressUntil("Tab", QStringLiteral("_menu2_0"));
        QVERIFY(xdotool({"key", "Return"}).isEmpty());
        QTRY_VERIFY(drawn(w, "_menu2_0")->property("isSelect").toBool());
        QVERIFY(xdotool({"key", "c"}).isEmpty());
        QTRY_COMPARE(key->property("keyCode").toInt(), 0x06);
        pressUntil("Tab", QStringLiteral("applyButton"));
        QVERIFY(xdotool({"key", "space"}).isEmpty());
        QTRY_COMPARE(pairAt(keyboard.profile(profile).keyMatrix, chosen), QStringLiteral("06 00"));
        const QString profileFile = runtime->filePath(QStringLiteral("modules/setting/p%1.bin").arg(profile + 1));
        QTRY_VERIFY(readAll(profileFile).contains("\n" + QByteArray::number(chosen) + "=6, 0\n"));

        // What a screen reader is given through Qt's accessibility: the controls by role
        // and name, and pressing one from there acts as a click does.
        QAccessible::setActive(true);
        const QMultiMap<QAccessible::Role, QString> controls = accessibleControls(QAccessible::queryAccessibleInterface(w.view()));
        QAccessible::setActive(false);
        const QList<QPair<QAccessible::Role, QString>> expected = {
            {QAccessible::PageTab, "KEY"}, {QAccessible::CheckBox, "GAMING MODE"}, {QAccessible::List, "Keyboard"},
            {QAccessible::ComboBox, "KEYBOARD"}, {QAccessible::Button, "RESET"}, {QAccessible::Button, "APPLY"},
            {QAccessible::RadioButton, "P01"}, {QAccessible::Button, "ALL SAVE"}, {QAccessible::Button, "Settings"}};
        for (const auto &[role, name] : expected)
            QVERIFY2(controls.contains(role, name), qPrintable(name));
        hooks->removeHooks();
    }

    // A window started in German: the key page's words, its hint and a notice come from
    // the German file, and its pictures are kept for the documentation.
    void windowInGermanSpeaksGerman()
    {
        const int keyA = matrixOf(QStringLiteral("A"));
        QVERIFY(keyA >= 0);
        const QString configuration = QStringLiteral("modules/setting/apConfig.bin");
        QByteArray config = readAll(runtime->filePath(configuration));
        QVERIFY(config.contains("\n4=1\n"));
        config.replace("\n4=1\n", "\n4=2\n"); // the third language by name: GERMAN
        QVERIFY(runtime->write(configuration, config));
        const QString firstProfile = QStringLiteral("modules/setting/p1.bin");
        QByteArray first = readAll(runtime->filePath(firstProfile));
        const QByteArray defaultOfA = "\n" + QByteArray::number(keyA) + "=4, 0\n";
        QVERIFY(first.contains(defaultOfA));
        first.replace(defaultOfA, "\n" + QByteArray::number(keyA) + "=233, 48\n"); // VOLUME UP
        QVERIFY(runtime->write(firstProfile, first));

        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        click(drawn(w, "fnButton0"));
        QTRY_VERIFY(isShown(w, "keyFunctions"));
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        QCOMPARE(drawn(w, "gameModeHint")->property("text").toString(),
                 QStringLiteral("Kreuzen Sie SPIELMODUS (unter der Tastatur) an, um die Belegung der Tasten zu ändern."));
        QCOMPARE(drawn(w, "_menu1")->findChild<QQuickItem *>(QStringLiteral("fieldText"))->property("text").toString(),
                 QStringLiteral("TASTATUR"));
        QCOMPARE(keyItem(w, keyA)->property("legend").toString(), QStringLiteral("VOL+"));
        xdotool({"mousemove", "600", "70"}); // nothing hovered in the picture
        picture(w, QStringLiteral("keys-german"));

        click(drawn(w, "gameMode"));
        QTRY_COMPARE(drawn(w, "keyFunctions")->opacity(), 1.0);
        pressUntilFocused(w, "shift+Tab", QStringLiteral("keyboardModel"));
        QVERIFY(xdotool({"key", "Right"}).isEmpty());
        QTRY_VERIFY(drawn(w, "keyboardModel")->property("selectedMatrix").toInt() >= 0);
        click(drawn(w, "applyButton"));
        QTRY_VERIFY(drawn(w, "notice")->isVisible());
        QTRY_COMPARE(drawn(w, "notice")->property("text").toString(),
                     QStringLiteral("In P01 gespeichert und von der Tastatur übernommen."));
        QTRY_VERIFY(w.view()->isEnabled()); // the apply's busy protection has ended
        xdotool({"mousemove", "600", "70"});
        pressUntilFocused(w, "Tab", QStringLiteral("keyboardModel"));
        picture(w, QStringLiteral("keys-focus-german"));
        hooks->removeHooks();
    }

    // The rules editor, reached from the settings panel: a rule for the window the user
    // came from with the profile chosen, the rules switched on, a profile for the other
    // windows, and a rule removed; each kept in the rules file at once.
    void rulesEditorKeepsRulesForTheWindowYouCameFrom()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        w.automaticProfiles().windowInFront({77, QStringLiteral("XTerm"), false}); // as the desktop reports it
        const auto kept = [this] {
            return rulesFromJson(readAll(runtime->filePath(QStringLiteral("modules/setting/autoprofiles.json"))), 5);
        };

        click(drawn(w, "settingsButton"));
        QTRY_COMPARE(part(w, "globalSettingPanel")->property("contentX").toDouble(), 0.0);
        click(drawn(w, "autoProfilesButton"));
        QTRY_VERIFY(isShown(w, "addRuleButton"));
        QCOMPARE(drawn(w, "candidateText")->property("text").toString(), QStringLiteral("XTerm"));
        // No window manager yet: nobody says which window is in front.
        QVERIFY(drawn(w, "limitNote")->isVisible());
        chooseRow(drawn(w, "addProfileList"), 2);
        click(drawn(w, "addRuleButton"));
        QTRY_VERIFY2(kept() == (ProfileRules{false, ProfileRules::kKeep, {{QStringLiteral("XTerm"), 2}}}),
                     rulesToJson(kept()).constData());
        click(drawn(w, "followBox"));
        QTRY_VERIFY(kept().enabled);
        chooseRow(drawn(w, "otherWindowsList"), 2);
        QTRY_COMPARE(kept().otherWindows, 1);
        w.automaticProfiles().windowInFront({78, QStringLiteral("mpv"), false});
        QProcess windowManager;
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(windowManager.waitForStarted());
        const auto stopWindowManager = qScopeGuard([&windowManager] {
            windowManager.terminate();
            windowManager.waitForFinished(5000);
        });
        QTRY_VERIFY(w.automaticProfiles().limit() == AutoProfiles::Limit::None);
        click(drawn(w, "rulesBackButton"));
        QTRY_VERIFY(isShown(w, "autoProfilesButton"));
        click(drawn(w, "autoProfilesButton")); // read again: the newer window
        QTRY_VERIFY(isShown(w, "candidateText"));
        QTRY_COMPARE(drawn(w, "candidateText")->property("text").toString(), QStringLiteral("mpv"));
        QVERIFY(!drawn(w, "limitNote")->isVisible());
        click(drawn(w, "addRuleButton"));
        QTRY_COMPARE(kept().rules.size(), 2);
        QCOMPARE(w.automaticProfiles().rules().profileFor(QStringLiteral("MPV")), 0); // the list starts on P01
        xdotool({"mousemove", "600", "70"});
        picture(w, QStringLiteral("autoprofiles"));

        click(drawn(w, "removeRule0"));
        QTRY_VERIFY(kept() == (ProfileRules{true, 1, {{QStringLiteral("mpv"), 0}}}));

        // Other programs' windows in front: one without a rule brings the other windows'
        // P02, mpv its P01. With FOLLOW switched off, a window without a rule leaves P01.
        vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
        std::vector<std::unique_ptr<QProcess>> others;
        const auto bringToFront = [&](const QString &windowClass) {
            others.push_back(std::make_unique<QProcess>());
            others.back()->start(QStringLiteral(VALDRIN_CLASSWINDOW), {windowClass});
            QVERIFY(others.back()->waitForReadyRead(kPatienceMs));
            const QString id = QString::fromLatin1(others.back()->readLine()).trimmed();
            // Focus goes only to a window the window manager has taken in; the class is
            // noted in the pass that switches, or would.
            QTRY_VERIFY((xdotool({"windowfocus", id}), w.automaticProfiles().candidateClass() == windowClass));
        };
        const auto closeOthers = qScopeGuard([&others] {
            for (auto &other : others) {
                other->closeWriteChannel();
                other->waitForFinished(5000);
            }
        });
        bringToFront(QStringLiteral("ValdrinOther"));
        QTRY_COMPARE(int(keyboard.activeProfile()), 1);
        bringToFront(QStringLiteral("mpv"));
        QTRY_COMPARE(int(keyboard.activeProfile()), 0);
        QTRY_COMPARE(int(w.view()->currentProfileIndex()), 0); // the window follows
        click(drawn(w, "followBox"));
        QTRY_VERIFY(!kept().enabled);
        bringToFront(QStringLiteral("ValdrinLast"));
        QCOMPARE(int(keyboard.activeProfile()), 0);
        QCOMPARE(int(w.view()->currentProfileIndex()), 0);
        hooks->removeHooks();
    }

    void macroPageRecordsAndSendsToTheKeyboard()
    {
        if (EvdevInputSource::open(InputKind::Keys))
            QSKIP("evdev keyboards are readable here: the hooks do not read the display");
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
        QQuickItem *page = openFirstMacro(w);
        QVERIFY(page);
        const QString file = runtime->filePath(QStringLiteral("modules/macro/Macro. 001.bin"));
        QObject *steps = drawn(w, "macroActionList")->property("mdItems").value<QObject *>();
        QVERIFY(steps);
        const QString zeros = QStringLiteral(" 00").repeated(128 - 16);

        click(drawn(w, "recordButton"));
        QTRY_VERIFY(page->property("isRecordStart").toBool());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("a")}).isEmpty());
        QTRY_COMPARE(steps->property("count").toInt(), 2);
        click(drawn(w, "stopButton"));
        QTRY_VERIFY(!page->property("isRecordStart").toBool());
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128),
                     QStringLiteral("00 01 01 04 81 04 00 00 00 00 00 00 00 00 00 00") + zeros);
        QByteArray text = readAll(file);
        QVERIFY2(text.contains("\n0=A    [Down]\n") && text.contains("\n1=A      [Up]\n") && text.contains("total=2"),
                 text.constData());

        // A 1000 ms delay (the field's first value) and the middle button, at the end.
        click(drawn(w, "delayPlus"));
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128),
                     QStringLiteral("00 01 01 04 81 04 7F 00 00 64 00 00 00 00 00 00") + zeros);
        chooseRow(drawn(w, "mouseList"), 2);
        click(drawn(w, "mousePlus"));
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128),
                     QStringLiteral("00 01 01 04 81 04 7F 00 00 64 01 F2 81 F2 00 00") + zeros);
        text = readAll(file);
        QVERIFY2(text.contains("\n2=1000   [Delay]\n") && text.contains("\n3=MS-M    [Down]\n")
                     && text.contains("\n4=MS-M      [Up]\n"),
                 text.constData());
        xdotool({"mousemove", "600", "120"}); // nothing hovered in the picture
        picture(w, QStringLiteral("macro"));

        // Recording again, the page left for the key page: the recording ends with what it
        // had, and a key typed meanwhile is not recorded.
        click(drawn(w, "recordButton"));
        QTRY_VERIFY(page->property("isRecordStart").toBool());
        QCOMPARE(steps->property("count").toInt(), 0);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("a")}).isEmpty());
        QTRY_COMPARE(steps->property("count").toInt(), 2);
        click(drawn(w, "fnButton0"));
        QTRY_VERIFY(!page->isVisible());
        QVERIFY(!page->property("isRecordStart").toBool());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("b")}).isEmpty());
        QTRY_COMPARE(part(w, "main_T5")->property("lastPressKeyCode").toInt(), 5); // B has reached the scene
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128),
                     QStringLiteral("00 01 01 04 81 04 00 00 00 00 00 00 00 00 00 00") + zeros);
        click(drawn(w, "fnButton1"));
        QTRY_VERIFY(page->isVisible());
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        QCOMPARE(steps->property("count").toInt(), 2);
        QVERIFY(!readAll(file).contains("B    [Down]"));
        hooks->removeHooks();
    }

    // Recording with its timing, a step changed in place and Ctrl+Z, as a user does: the
    // switch is kept in the configuration; `a`, a pause, `b` give the steps with a delay
    // of the pause between them; the A step changed to C changes the keyboard's slot, and
    // Ctrl+Z puts it back.
    void macroPageRecordsTimingEditsAndUndoes()
    {
        if (EvdevInputSource::open(InputKind::Keys))
            QSKIP("evdev keyboards are readable here: the hooks do not read the display");
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
        QQuickItem *page = openFirstMacro(w);
        QVERIFY(page);
        QObject *steps = drawn(w, "macroActionList")->property("mdItems").value<QObject *>();
        QVERIFY(steps);
        const auto stepAt = [page](int i) {
            QVariant shown;
            QMetaObject::invokeMethod(page, "shownSteps", Q_RETURN_ARG(QVariant, shown));
            if (shown.canConvert<QJSValue>())
                shown = shown.value<QJSValue>().toVariant();
            return shown.toStringList().value(i);
        };

        click(drawn(w, "recordDelays"));
        QTRY_VERIFY(drawn(w, "recordDelays")->property("isSelect").toBool());
        const QString configuration = runtime->filePath(QStringLiteral("modules/setting/apConfig.bin"));
        QTRY_VERIFY2(readAll(configuration).contains("\n32=true\n"), readAll(configuration).constData());

        // a, a pause of at least 700 ms, b; the pause is bounded by what the test saw.
        click(drawn(w, "recordButton"));
        QTRY_VERIFY(page->property("isRecordStart").toBool());
        QElapsedTimer clock;
        clock.start();
        const qint64 aSent = clock.elapsed();
        QVERIFY(xdotool({"keydown", "a", "keyup", "a"}).isEmpty());
        QTRY_COMPARE(steps->property("count").toInt(), 2);
        const qint64 aSeen = clock.elapsed();
        QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= aSeen + 700; }, kPatienceMs));
        const qint64 bSent = clock.elapsed();
        QVERIFY(xdotool({"keydown", "b", "keyup", "b"}).isEmpty());
        QTRY_COMPARE(steps->property("count").toInt(), 5);
        const qint64 bSeen = clock.elapsed();
        QCOMPARE(stepAt(0), QStringLiteral("A    [Down]"));
        QCOMPARE(stepAt(1), QStringLiteral("A      [Up]"));
        QVERIFY2(stepAt(2).endsWith(QStringLiteral("   [Delay]")), qPrintable(stepAt(2)));
        QCOMPARE(stepAt(3), QStringLiteral("B    [Down]"));
        QCOMPARE(stepAt(4), QStringLiteral("B      [Up]"));
        const int delay = stepAt(2).chopped(10).toInt();
        QVERIFY2(delay % 10 == 0 && delay >= (bSent - aSeen) / 10 * 10 && delay <= bSeen - aSent,
                 qPrintable(QStringLiteral("%1 ms recorded, %2 ... %3 ms seen").arg(delay).arg(bSent - aSeen).arg(bSeen - aSent)));
        picture(w, QStringLiteral("macro-recording"));
        click(drawn(w, "stopButton"));
        QTRY_VERIFY(!page->property("isRecordStart").toBool());

        const QString zeros = QStringLiteral(" 00").repeated(128 - 16);
        const QString units = hex(QByteArray(1, char(delay / 10 >> 8)) + QByteArray(1, char(delay / 10 & 0xFF)));
        const QString recorded = QStringLiteral("00 01 01 04 81 04 7F 00 %1 01 05 81 05 00 00").arg(units) + zeros;
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128), recorded);
        xdotool({"mousemove", "600", "120"}); // nothing hovered in the picture
        picture(w, QStringLiteral("macro-timed"));

        // A double click on the A Down step, then `c`: both A steps become C.
        QQuickItem *list = drawn(w, "macroActionList");
        const QPointF row0 = list->mapToGlobal(QPointF(30, 10));
        QVERIFY(xdotoolSucceeds({"mousemove", QString::number(qRound(row0.x())), QString::number(qRound(row0.y())),
                                 "click", "--repeat", "2", "--delay", "80", "1"}));
        QTRY_VERIFY(drawn(w, "keyCaptureBar")->isVisible());
        QVERIFY(xdotool({"key", "c"}).isEmpty());
        const QString changed = QStringLiteral("00 01 01 06 81 06 7F 00 %1 01 05 81 05 00 00").arg(units) + zeros;
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128), changed);
        QCOMPARE(stepAt(0), QStringLiteral("C    [Down]"));
        QCOMPARE(stepAt(1), QStringLiteral("C      [Up]"));

        // Ctrl+Z in the window the user has clicked into: the slot and the file are back.
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow *>(w.view()));
        QVERIFY(xdotool({"key", "ctrl+z"}).isEmpty());
        QTRY_COMPARE(hex(keyboard.macro(0).data(), 128), recorded);
        QCOMPARE(stepAt(0), QStringLiteral("A    [Down]"));
        QVERIFY(readAll(runtime->filePath(QStringLiteral("modules/macro/Macro. 001.bin"))).contains("\n0=A    [Down]\n"));

        hooks->removeHooks();
    }

    // RENAME as the first thing done on the macro page: the name box has the focus, takes
    // what is typed, and Return renames the file.
    void macroRenameTakesTheTypedName()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        click(drawn(w, "fnButton1"));
        QTRY_VERIFY(isShown(w, "pageMacro"));
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        QVERIFY(scene::click(drawn(w, "macroFileList"), QPointF(30, 30), 3));
        QTRY_VERIFY(drawn(w, "macroContextMenu")->isVisible());
        QTRY_COMPARE(drawn(w, "macroContextMenu")->opacity(), 1.0);
        click(drawn(w, "macroEntry2"));
        QTRY_COMPARE(drawn(w, "macroFileList")->property("editIndex").toInt(), 1);
        QVERIFY(xdotool({"type", "Jump"}).isEmpty());
        QVERIFY(xdotool({"key", "Return"}).isEmpty());
        QTRY_VERIFY(QFileInfo::exists(runtime->filePath(QStringLiteral("modules/macro/Jump.bin"))));
        QVERIFY(!QFileInfo::exists(runtime->filePath(QStringLiteral("modules/macro/Macro. 002.bin"))));
        hooks->removeHooks();
    }

    // The lighting pages by real clicks: a painted user picture with a changed colour,
    // applied, is what the keyboard holds; a change made on the keyboard shows on both
    // pages within a second; another profile brings the keyboard's lighting again.
    void lightingPagesSetTheKeyboard()
    {
        const int keyA = matrixOf(QStringLiteral("A"));
        QVERIFY(keyA >= 0);
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
        const vkb::Lighting before = keyboard.profile(0).lighting;
        click(drawn(w, "fnButton2"));
        QTRY_VERIFY(isShown(w, "pageColor"));
        QQuickItem *page = part(w, "pageColor");
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());

        // PAINTING, USER DEFINE 2; colour 1 made pure red on the strip; A painted static.
        chooseRow(drawn(page, QStringLiteral("firstList")), 0);
        chooseRow(drawn(page, QStringLiteral("paintList")), 1);
        QTRY_COMPARE(page->property("effectIndex").toInt(), 0x34);
        click(drawn(page, QStringLiteral("swatch1")));
        QQuickItem *strip = drawn(page, QStringLiteral("colourStrip"));
        click(strip, QPointF(8, 16));
        QTRY_COMPARE(page->property("_Palette").value<QObject *>()->property("_R").toInt(), 255);
        QQuickItem *paintArea = drawn(page, QStringLiteral("paintArea"));
        const QVariantList keys = drawn(page, QStringLiteral("colorModel"))->property("getKey").toList();
        const auto *key = keys.at(keyA).value<QQuickItem *>();
        QVERIFY(key);
        click(paintArea, QPointF(key->x() + key->width() / 2, key->y() + key->height() / 2));
        QTRY_VERIFY(key->property("isSelect").toBool());
        picture(w, QStringLiteral("colour"));
        click(drawn(page, QStringLiteral("applyButton")));

        QTRY_COMPARE(int(keyboard.profile(0).lighting.type), 0x34);
        const vkb::ProfileMemory held = keyboard.profile(0);
        QCOMPARE(int(held.lighting.color), 1);
        QCOMPARE(int(held.lighting.bl0), int(before.bl0));
        QCOMPARE(int(held.lighting.bl1), int(before.bl1));
        QCOMPARE(hex(held.sevenColors.data() + 3, 3), QStringLiteral("3F 00 00"));
        // Picture 2's four blocks: mode, red / 4, green / 4, blue / 4 at A's position.
        const auto &blocks = held.pictures[1];
        QCOMPARE(hex(std::array<uint8_t, 4>{blocks[keyA], blocks[128 + keyA], blocks[256 + keyA],
                                            blocks[384 + keyA]}.data(), 4),
                 QStringLiteral("10 3F 00 00"));
        QTRY_VERIFY(w.view()->isEnabled());

        // Changed on the keyboard: ripple, brightness 30, speed 2, colour 3; backlight
        // effect 2 at brightness 2, speed value 5, colour 2, to the right.
        // The backlight page made but not shown follows the keyboard too.
        makePage(w, "backlightPage");
        QQuickItem *backlight = part(w, "pageBackLighting");
        QVERIFY(backlight);
        QElapsedTimer shown;
        shown.start();
        QVERIFY(keyboard.changeLightingOnKeyboard({0x05, 30, 2, 0, 3, 0x42, 0x15}) > 0);
        QTRY_COMPARE_WITH_TIMEOUT(page->property("effectIndex").toInt(), 0x05, 1000);
        QCOMPARE(page->property("brightnessPosition").toInt(), 2);
        QCOMPARE(page->property("speedPosition").toInt(), 3);
        QCOMPARE(page->property("lvColorIndex").value<QObject *>()->property("currentIndex").toInt(), 3);
        QCOMPARE(backlight->property("effect").toInt(), 2);
        QCOMPARE(backlight->property("brightnessPosition").toInt(), 2);
        QCOMPARE(backlight->property("speedPosition").toInt(), 3);
        QCOMPARE(backlight->property("lvColorIndex").value<QObject *>()->property("currentIndex").toInt(), 2);
        QVERIFY2(shown.elapsed() < 1000, qPrintable(QString::number(shown.elapsed())));

        // The second profile: its lighting on the keyboard shows on the pages.
        vkb::ProfileMemory second = keyboard.profile(1);
        second.lighting = {0x0B, 60, 1, 1, 7, 0x01, 0x06};
        keyboard.setProfile(1, second);
        click(drawn(w, "profileRow1"));
        QTRY_COMPARE(int(keyboard.activeProfile()), 1);
        QTRY_COMPARE(page->property("effectIndex").toInt(), 0x0B);
        QCOMPARE(page->property("brightnessPosition").toInt(), 4);
        QCOMPARE(page->property("speedPosition").toInt(), 4);
        QCOMPARE(backlight->property("effect").toInt(), 1);
        QCOMPARE(backlight->property("speedPosition").toInt(), 2);

        click(drawn(w, "fnButton3"));
        QTRY_VERIFY(backlight->isVisible());
        QTRY_VERIFY(!animation(w, "pa_X")->property("running").toBool());
        picture(w, QStringLiteral("backlight"));
        hooks->removeHooks();
    }

private:
    // The objectName of the scene item that has the keyboard focus; empty for none.
    static QString focused(Widget &w)
    {
        QQuickItem *item = w.view()->activeFocusItem();
        return item ? item->objectName() : QString();
    }

    // Presses `key` (xdotool's name) until `name` has the focus, each press waited for.
    static void pressUntilFocused(Widget &w, const char *key, const QString &name)
    {
        for (int n = 0; n < 40 && focused(w) != name; ++n) {
            const QString before = focused(w);
            QVERIFY(xdotool({"key", key}).isEmpty());
            QTRY_VERIFY(focused(w) != before);
        }
        QCOMPARE(focused(w), name);
    }

    // The named controls under an accessible interface, by role.
    static QMultiMap<QAccessible::Role, QString> accessibleControls(QAccessibleInterface *under)
    {
        QMultiMap<QAccessible::Role, QString> found;
        if (!under)
            return found;
        if (!under->text(QAccessible::Name).isEmpty())
            found.insert(under->role(), under->text(QAccessible::Name));
        for (int i = 0; i < under->childCount(); ++i)
            found.unite(accessibleControls(under->child(i)));
        return found;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A real click (xdotool) at a point of a scene item, its centre by default.
    static void click(QQuickItem *item, QPointF at = QPointF(-1, -1))
    {
        QVERIFY(scene::click(item, at));
    }

    // Opens a list widget with a click and clicks its row `row` once it has slid open.
    static void chooseRow(QQuickItem *list, int row) { QVERIFY(scene::chooseRow(list, row)); }
};

QTEST_MAIN(SceneRunTest)
#include "tst_scenerun.moc"
