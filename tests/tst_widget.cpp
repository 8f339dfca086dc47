// The main window as the user meets it: the real Widget with its scene, under Xvfb,
// against the virtual keyboard, in a private copy of the run-time folder.

#include "devicemonitor.h"
#include "inputhooks.h"
#include "linkfixture.h"
#include "myqquickview.h"
#include "patience.h"
#include "runtimefolder.h"
#include "scenedriving.h"
#include "startup.h"
#include "ui_controler.h"
#include "viewfixture.h"
#include "virtualkeyboard.h"
#include "keyboardcommand.h"
#include "traymenu.h"
#include "widget.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickItem>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

// Runs a function at the moment a property of a scene object changes.
class ChangeWatch : public QObject
{
    Q_OBJECT

public:
    ChangeWatch(QObject *object, const char *property, std::function<void()> react)
        : react(std::move(react))
    {
        const QMetaObject *meta = object->metaObject();
        const QMetaMethod notify = meta->property(meta->indexOfProperty(property)).notifySignal();
        connect(object, notify, this, metaObject()->method(metaObject()->indexOfSlot("changed()")));
    }

public slots:
    void changed() { react(); }

private:
    std::function<void()> react;
};

// A system tray host as far as Qt looks for one: a window owning the screen's tray
// selection. It notes Qt's requests to dock an icon and leaves them unanswered.
class TrayHost
{
public:
    TrayHost()
    {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        xcb_set_selection_owner(connection, window, atom->atom, XCB_CURRENT_TIME);
        // A round trip: the server owns the selection to us before Qt asks.
        free(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
        free(atom);
        const QByteArray opcodeName = "_NET_SYSTEM_TRAY_OPCODE";
        xcb_intern_atom_reply_t *opcode = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(opcodeName.size()), opcodeName.constData()), nullptr);
        trayOpcode = opcode->atom;
        free(opcode);
    }

    // An icon asked to be docked (the system tray protocol's request 0) since the start.
    bool dockRequested()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                if (message->type == trayOpcode && message->data.data32[1] == 0)
                    docked = true;
            }
            free(event);
        }
        return docked;
    }
    ~TrayHost() { xcb_disconnect(connection); }
    TrayHost(const TrayHost &) = delete;
    TrayHost &operator=(const TrayHost &) = delete;

private:
    xcb_connection_t *connection = nullptr;
    xcb_atom_t trayOpcode = XCB_NONE;
    bool docked = false;
};

class WidgetTest : public QObject
{
    Q_OBJECT

    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    std::unique_ptr<RuntimeFolder> runtime;

    static QQuickItem *scene(Widget &w) { return w.view()->rootObject(); }
    static QQuickItem *part(Widget &w, const char *name)
    {
        return scene(w)->findChild<QQuickItem *>(QLatin1String(name));
    }
    static bool busyShown(Widget &w) { return part(w, "protectUIItem")->isVisible(); }
    static bool sceneReady(Widget &w)
    {
        return part(w, "main_T5")->property("initialised").toBool() && w.view()->isEnabled();
    }
    // The opening sequence has ended: the menus are in place for clicks.
    static bool opened(Widget &w)
    {
        QObject *slide = scene(w)->findChild<QObject *>(QStringLiteral("pa_X"));
        return sceneReady(w) && part(w, "pageArea")->isVisible() && !slide->property("running").toBool();
    }
    static QString xprop(WId window, const char *property)
    {
        QProcess tool;
        tool.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QLatin1String(property)});
        tool.waitForFinished(5000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }
    static QQuickItem *profileRow(Widget &w, int row)
    {
        return scene::drawn(part(w, "pfItem"), QStringLiteral("profileRow%1").arg(row));
    }
    // A real press and release of the left button on a scene item's centre.
    static void click(Widget &w, QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(w.view(), Qt::LeftButton, {}, centre.toPoint());
    }
    QByteArray profileFile(int slot) const
    {
        QFile file(runtime->filePath(QStringLiteral("modules/setting/p%1.bin").arg(slot)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        keyboard.reset();
        runtime = std::make_unique<RuntimeFolder>();
        QVERIFY(runtime->isValid());
    }

    void cleanup() { runtime.reset(); }

    void windowIsFramelessTranslucentAndSceneSized()
    {
        Widget w;
        QCOMPARE(int(w.windowFlags()), 0x2000801);
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(w.size(), QSize(1000, 600));
        QCOMPARE(w.objectName(), QStringLiteral("Widget"));
        // A fixed size, told to the window manager: the scene is drawn for exactly it.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString hints = xprop(w.winId(), "WM_NORMAL_HINTS");
        QVERIFY2(hints.contains(QLatin1String("minimum size: 1000 by 600"))
                     && hints.contains(QLatin1String("maximum size: 1000 by 600")),
                 qPrintable(hints));
        w.resize(1200, 800);
        QCOMPARE(w.size(), QSize(1000, 600));
        QCOMPARE(w.view()->objectName(), QStringLiteral("ui_View"));
        QCOMPARE(w.view()->container()->parentWidget(), &w);

        QWidget named;
        named.setObjectName(QStringLiteral("Main"));
        Ui_Controler controller;
        controller.setupWindow(&named, &w.link());
        QCOMPARE(named.objectName(), QStringLiteral("Main"));
    }

    // A title from the configuration file becomes a window property: a huge one (16 MiB
    // and more ended the program with a broken X11 connection; a file that large is now
    // kept aside unread) is cut to a sane length.
    void hugeTitleIsCut()
    {
        QByteArray config = "[common]\nname=";
        config += QByteArray(1000 * 1000, 'T');
        config += "\n";
        QVERIFY(runtime->write(QStringLiteral("modules/setting/apConfig.bin"), config));
        Widget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString(256, QLatin1Char('T')));
        QVERIFY(xprop(w.winId(), "WM_NAME").contains(QString(256, QLatin1Char('T'))));
    }

    void startUpInitialisesTheSceneBeforeRunningIt()
    {
        Widget w;
        QStringList seen;
        ChangeWatch initialised(part(w, "main_T5"), "initialised", [&] {
            seen << QStringLiteral("initUI enabled=%1").arg(w.view()->isEnabled());
        });
        ChangeWatch shown(scene(w), "visible", [&] { seen << QStringLiteral("run"); });

        w.checkDevice();
        w.showAndStartScene();
        QVERIFY(!w.view()->isEnabled()); // the protection is on before anything else runs
        QTRY_COMPARE(seen, (QStringList{"initUI enabled=0", "run"}));
        QTRY_VERIFY(w.view()->isEnabled());
        QVERIFY(!busyShown(w));
        QVERIFY(w.isVisible());
    }

    // Started in the tray: the scene is initialised and run with the window hidden (where
    // a tray host runs; iconified where none does), and the tray brings it back.
    void startsMinimized_data()
    {
        QTest::addColumn<bool>("trayHost");
        QTest::newRow("no tray host") << false;
        QTest::newRow("tray host") << true;
    }
    void startsMinimized()
    {
        QFETCH(bool, trayHost);
        std::unique_ptr<TrayHost> host = trayHost ? std::make_unique<TrayHost>() : nullptr;
        QCOMPARE(QSystemTrayIcon::isSystemTrayAvailable(), trayHost);
        Widget w;
        w.checkDevice();
        w.showAndStartScene(true);
        QTRY_VERIFY(scene(w)->isVisible()); // run
        QTRY_VERIFY(w.view()->isEnabled());
        QCOMPARE(w.isVisible(), !trayHost);
        QCOMPARE(w.isMinimized(), !trayHost);
        w.trayIconActivated(QSystemTrayIcon::Trigger);
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        host.reset();
        QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable()); // for the cases after this
    }

    void startsWithoutKeyboard()
    {
        keyboard.unplug();
        Widget w;
        w.checkDevice();
        QVERIFY(w.link().devices().at(0).path.isEmpty());
        w.showAndStartScene();
        QTRY_VERIFY(scene(w)->isVisible());
        QTRY_VERIFY(w.view()->isEnabled());
        QVERIFY(w.isVisible());
    }

    // The view's notices reach the user where they are placed: over the window once the
    // scene runs (a start-up notice, in the language chosen, and one told before the scene
    // ran, shown together), or in a box that does not hold up the code that told it.
    void noticesAreShownWhereTheyArePlaced()
    {
        const QString configuration = QStringLiteral("modules/setting/apConfig.bin");
        QFile file(runtime->filePath(configuration));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray config = file.readAll();
        file.close();
        QVERIFY(config.contains("\n4=1\n"));
        config.replace("\n4=1\n", "\n4=2\n"); // the third language by name: GERMAN
        QVERIFY(runtime->write(configuration, config));
        QVERIFY(runtime->write(QStringLiteral("modules/setting/p1.bin"), QByteArray("\xff\xfe[\0c\0", 6)));
        Widget w;
        w.view()->tellUser(QStringLiteral("Before the scene ran."));
        w.checkDevice();
        w.showAndStartScene();
        QTRY_VERIFY(scene::drawn(w, "notice")->isVisible());
        const QString shown = scene::drawn(w, "notice")->property("text").toString();
        QVERIFY2(shown.startsWith(QLatin1String("Before the scene ran.\nDiese Einstellungsdateien konnten nicht gelesen werden"))
                     && shown.endsWith(QLatin1String("p1.bin.unreadable")),
                 qPrintable(shown));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        w.view()->tell(UserNotice::warningBox(QStringLiteral("Title"), QStringLiteral("Text")));
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Title"));
        QCOMPARE(box->text(), QStringLiteral("Text"));
        QCOMPARE(scene::drawn(w, "notice")->property("text").toString(), shown); // not over the window
        box->buttons().first()->click();
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void burstOfNotificationsGivesOnePass()
    {
        Widget w;
        QSignalSpy passes(&w, &Widget::devicesChecked);
        DeviceMonitor *monitor = w.findChild<DeviceMonitor *>();
        QVERIFY(monitor);
        QElapsedTimer sinceLast;
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(300);
            emit monitor->deviceChanged();
            sinceLast.start();
        }
        QVERIFY(passes.wait(Widget::kDeviceCheckDelayMs + kPatienceMs));
        QVERIFY(sinceLast.elapsed() >= Widget::kDeviceCheckDelayMs * 95 / 100);
        // The timer is the only way to a pass: idle, no other pass can follow.
        QVERIFY(!w.deviceCheck().isActive());
        QCOMPARE(passes.count(), 1);
    }

    void dragMovesByDisplacement()
    {
        Widget w;
        w.show();
        w.move(100, 100);
        QTRY_COMPARE(w.pos(), QPoint(100, 100));
        w.controller()->onXChanged(5);
        w.controller()->onYChanged(-3);
        QTRY_COMPARE(w.pos(), QPoint(105, 97));
        w.controller()->onXChanged(0);
        QCOMPARE(w.pos(), QPoint(105, 97));
    }

    void controllerWithoutWindowDoesNothing()
    {
        QWidget shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        const QPoint at = shown.pos();
        Ui_Controler controller;
        controller.onMinimize();
        controller.onClose();
        controller.onXChanged(5);
        controller.onYChanged(5);
        controller.setBusy();
        // No window of the application was hidden, iconified, closed or moved.
        QVERIFY(shown.isVisible());
        QVERIFY(!shown.isMinimized());
        QCOMPARE(shown.pos(), at);
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    }

    // The minimise button hides the window into the tray where a tray host runs, and
    // iconifies it where none does (it must stay reachable from the task bar). A click on
    // the tray icon (Trigger, all a StatusNotifierItem tray sends) or a double click
    // brings it back; the context menu and the middle button do not.
    void minimiseAndRestore_data()
    {
        QTest::addColumn<bool>("trayHost");
        QTest::newRow("no tray host") << false;
        QTest::newRow("tray host") << true;
    }
    void minimiseAndRestore()
    {
        QFETCH(bool, trayHost);
        std::unique_ptr<TrayHost> host = trayHost ? std::make_unique<TrayHost>() : nullptr;
        QCOMPARE(QSystemTrayIcon::isSystemTrayAvailable(), trayHost);
        Widget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.controller()->onMinimize();
        QCOMPARE(w.isVisible(), !trayHost);
        QCOMPARE(w.isMinimized(), !trayHost);

        for (auto reason : {QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick}) {
            w.trayIconActivated(reason);
            QCOMPARE(w.isVisible(), !trayHost);
            QCOMPARE(w.isMinimized(), !trayHost);
        }
        for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}) {
            w.trayIconActivated(reason);
            QVERIFY(w.isVisible());
            QVERIFY(!w.isMinimized());
            w.controller()->onMinimize();
        }
        w.trayIconActivated(QSystemTrayIcon::Trigger);
        w.trayIconActivated(QSystemTrayIcon::DoubleClick); // already shown: stays so
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        host.reset();
        QTRY_VERIFY(!QSystemTrayIcon::isSystemTrayAvailable()); // for the cases after this
    }

    // The file dialogs (profile LOAD and SAVE, the background picture) look like the
    // desktop's own: nothing of the window's transparent style reaches them, and they are
    // painted opaque in their palette's colours.
    void fileDialogsAreReadable_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::newRow("profile load") << 0;
        QTest::newRow("profile save") << 1;
        QTest::newRow("background picture") << 2;
    }
    void fileDialogsAreReadable()
    {
        QFETCH(int, dialog);
        Widget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList styles;
        QImage shot;
        QColor windowColour;
        QColor textColour;
        {
            DialogAnswers answers({[&](QWidget *d) {
                for (QWidget *p = d; p; p = p->parentWidget())
                    styles << p->styleSheet();
                shot = d->grab().toImage();
                windowColour = d->palette().color(QPalette::Window);
                textColour = d->palette().color(QPalette::WindowText);
                static_cast<QDialog *>(d)->reject();
            }});
            if (dialog == 0)
                w.view()->loadProfile(0);
            else if (dialog == 1)
                w.view()->saveProfile(0);
            else
                w.view()->getCustomFilePath();
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(styles.join(QString()), QString());
        QCOMPARE(qAlpha(shot.pixel(3, 3)), 255);
        QCOMPARE(QColor(shot.pixel(3, 3)), windowColour);
        QVERIFY(qAbs(windowColour.lightness() - textColour.lightness()) > 100);
        const QString folder = qEnvironmentVariable("VALDRIN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            shot.save(QDir(folder).filePath(QStringLiteral("dialog%1.png").arg(dialog)));
    }

    void trayMenuIsAsDesigned()
    {
        TrayHost host;
        Widget w;
        QCOMPARE(w.tray()->toolTip(), QStringLiteral("Valdrin QN9 Mechanical Keyboard"));
        QVERIFY(w.tray()->isVisible());
        QTRY_VERIFY(host.dockRequested()); // the icon is offered to the tray
        QStringList entries;
        for (QAction *action : w.tray()->contextMenu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(entries, (QStringList{"Hide", "-", "P01", "P02", "P03", "P04", "P05", "-", "Quit (&Q)"}));
        QVERIFY(w.tray()->contextMenu()->styleSheet().startsWith(
            QStringLiteral("QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); }")));
        QVERIFY(!w.tray()->icon().pixmap(32).isNull()); // ./modules/img/skin1/logo.ico
    }

    // The tray menu's profiles switch the keyboard, and the check follows the profile
    // however it was chosen; Hide and Show take the window to the tray and back.
    void trayMenuSwitchesProfilesAndShowsTheWindow()
    {
        TrayHost host;
        Widget w;
        const auto hooks = startUtility(w);
        TrayMenu *menu = w.trayContextMenu();
        QVERIFY(menu->profileEntry(0)->isChecked());
        menu->profileEntry(3)->trigger();
        QTRY_COMPARE(int(keyboard.activeProfile()), 3);
        QCOMPARE(int(w.view()->currentProfileIndex()), 3);
        QVERIFY(menu->profileEntry(3)->isChecked());
        QVERIFY(!menu->profileEntry(0)->isChecked());
        w.view()->ui_21H_SetCurrentProfile(1); // as the window's profile list does
        QVERIFY(menu->profileEntry(1)->isChecked());
        QVERIFY(!menu->profileEntry(3)->isChecked());

        QTRY_VERIFY(w.isVisible());
        emit menu->aboutToShow();
        QCOMPARE(menu->showHideEntry()->text(), QStringLiteral("Hide"));
        menu->showHideEntry()->trigger();
        QTRY_VERIFY(!w.isVisible());
        emit menu->aboutToShow();
        QCOMPARE(menu->showHideEntry()->text(), QStringLiteral("Show"));
        menu->showHideEntry()->trigger();
        QTRY_VERIFY(w.isVisible());
        hooks->removeHooks();
    }

    // A second start's --profile and --status, answered by this copy: the keyboard
    // switches and the window's profile list follows; the status is the keyboard's.
    void commandLineRequestsAreAnsweredByTheWindow()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY(sceneReady(w));
        CommandAnswer answer = answerInWindow("profile 4\n", w);
        QCOMPARE(answer.exitCode, 0);
        QCOMPARE(answer.out, QStringLiteral("P04 is on the keyboard.\n"));
        QCOMPARE(int(keyboard.activeProfile()), 3);
        QTRY_COMPARE(part(w, "pfItem")->property("currentIndex").toInt(), 3);
        answer = answerInWindow("status\n", w);
        QCOMPARE(answer.out, QStringLiteral("connected: yes\nfirmware: 01.23\nprofile: P04\n"));
        QCOMPARE(decodeAnswer(encodeAnswer(answer)).out, answer.out); // as it crosses the channel
        QCOMPARE(answerInWindow("profile x\n", w).exitCode, 2);
        QCOMPARE(decodeAnswer("garbled").exitCode, 1);
        hooks->removeHooks();
    }

    void startUpFollowsTheKeyboardsActiveProfile()
    {
        keyboard.setActiveProfile(3);
        Widget w;
        const auto hooks = startUtility(w);
        // The first discovery pass ends by asking the firmware, then the active profile.
        QCOMPARE(commandCodes(), (QStringList{"80", "A1"}));
        QCOMPARE(int(w.view()->currentProfileIndex()), 3);
        QCOMPARE(w.view()->ui_A1H_GetCurrentProfile(), QVariant(3));
        QVERIFY(!w.view()->keyCodes().isEmpty()); // built from the shipped key names
        hooks->removeHooks();
    }

    void keyboardLightingIsKeptInTheCurrentProfile()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/setting/HWDef.bin"), "[common]\nmaxProfile=3\n"));
        Widget w;
        QCOMPARE(w.view()->stores().profileCount(), 3);
        w.checkDevice(); // starts the listener
        QTRY_COMPARE(keyboard.openHandleCount(), 1);

        QCOMPARE(keyboard.changeLightingOnKeyboard({1, 2, 3, 4, 5, 6, 7}), 1);
        SettingsStore *profile = w.view()->stores().profile(w.view()->currentProfileIndex());
        QTRY_COMPARE(profile->value(QStringLiteral("color/ledType")).toList(),
                     (QVariantList{1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(!profile->hasUnsaved()); // on disk already
        QFile file(runtime->filePath(QStringLiteral("modules/setting/p1.bin")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll().contains("ledType=1, 2, 3, 4, 5, 6, 7"), "p1.bin");
    }

    // Quit from the tray plays the scene's closing animation, then the event loop ends
    // (the process with it): when the window is shown, and when it is hidden in the tray,
    // where closing it is not closing a visible window.
    void quitPlaysTheClosingSceneThenEnds_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("window shown") << false;
        QTest::newRow("window hidden in the tray") << true;
    }
    void quitPlaysTheClosingSceneThenEnds()
    {
        QFETCH(bool, hidden);
        Widget w;
        w.checkDevice();
        w.showAndStartScene();
        QTRY_VERIFY(sceneReady(w));
        if (hidden)
            w.hide();
        QStringList seen;
        ChangeWatch closing(scene(w), "height", [&] {
            if (seen.isEmpty())
                seen << QStringLiteral("closing");
        });

        w.trayContextMenu()->quitEntry()->trigger();
        QVERIFY(seen.isEmpty()); // the scene's close runs from the event loop
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(seen, QStringList{"closing"});
        QCOMPARE(scene(w)->height(), 0.0);
    }

    // A keyboard fresh from the factory holds the factory profile's lighting: the first
    // start, and the first visit of every profile, keep it in the profile files (the
    // colours pass through the keyboard's 6-bit scale).
    void firstStartKeepsTheFactoryLighting()
    {
        const QSettings factory(runtime->filePath(QStringLiteral("modules/setting/pD.bin")), QSettings::IniFormat);
        const QStringList ledType = factory.value(QStringLiteral("color/ledType")).toStringList();
        QStringList colours;
        for (const QString &c : factory.value(QStringLiteral("color/color")).toStringList())
            colours << QString::number(c.toInt() / 4 * 4);
        QCOMPARE(ledType.size(), 7);
        QCOMPARE(colours.size(), 21);

        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        for (int row = 1; row < keyboard.profileCount(); ++row) {
            QTRY_VERIFY(profileRow(w, row));
            click(w, profileRow(w, row));
            QTRY_COMPARE(int(w.view()->currentProfileIndex()), row);
        }
        for (int slot = 1; slot <= keyboard.profileCount(); ++slot) {
            const QByteArray text = profileFile(slot);
            QVERIFY2(text.contains("ledType=" + ledType.join(QStringLiteral(", ")).toLatin1() + "\n"), text.constData());
            QVERIFY2(text.contains("color=" + colours.join(QStringLiteral(", ")).toLatin1() + "\n"), text.constData());
        }
        hooks->removeHooks();
    }

    // Started without the keyboard, which is then plugged in while on its fourth profile:
    // after the discovery pass the menu shows P04, the keyboard's lighting lands in
    // p4.bin, and a click on P01 switches the keyboard back.
    void shownProfileFollowsTheKeyboardAfterAPlugIn()
    {
        keyboard.unplug();
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QQuickItem *menu = part(w, "pfItem");
        QCOMPARE(menu->property("currentIndex").toInt(), 0);

        keyboard.setActiveProfile(3);
        keyboard.changeLightingOnKeyboard({5, 6, 7, 8, 1, 2, 3});
        keyboard.plugIn();
        w.checkDevice(); // the pass a plug-in starts
        QCOMPARE(menu->property("currentIndex").toInt(), 3);
        QVERIFY(profileFile(4).contains("ledType=5, 6, 7, 8, 1, 2, 3\n"));
        QVERIFY(!profileFile(1).contains("ledType=5, 6, 7, 8, 1, 2, 3\n"));

        QTRY_VERIFY(profileRow(w, 0));
        click(w, profileRow(w, 0));
        QCOMPARE(menu->property("currentIndex").toInt(), 0);
        w.link().finishExchanges();
        QCOMPARE(int(keyboard.activeProfile()), 0);
        hooks->removeHooks();
    }
};

QTEST_MAIN(WidgetTest)
#include "tst_widget.moc"
