#include "widget.h"

#include "autoprofiles.h"
#include "devicemonitor.h"
#include "myqquickview.h"
#include "settingfiles.h"
#include "traymenu.h"
#include "ui_controler.h"
#include "userevent.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

namespace {
const char kTrayIcon[] = "./modules/img/skin1/logo.ico";
const char kToolTip[] = "Valdrin QN9 Mechanical Keyboard";
const char kMenuStyle[]
    = "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } "
      "QMenu::item { height: 22px; padding: 0px 25px 0px 20px; } "
      "QMenu::item:enabled { color: rgb(225, 225, 225); } "
      "QMenu::item:!enabled { color: rgb(155, 155, 155); } "
      "QMenu::item:enabled:selected { color: rgb(230, 230, 230); background: rgba(255, 255, 255, 40); } "
      "QMenu::separator { height: 1px; background: rgb(100, 100, 100); } "
      "QMenu::indicator { width: 13px; height: 13px; } "
      "QMenu::icon { padding-left: 2px; padding-right: 2px; } ";
} // namespace

Widget::Widget(QWidget *parent)
    : QWidget(parent)
    , discovery(
          hid,
          [this] {
              return view()->stores().configuration().value(QStringLiteral("common/product_name")).toStringList();
          },
          [this] { view()->syncFW(); })
{
    uiControler = new Ui_Controler();
    uiControler->setupWindow(this, &hid);
    view()->setLink(&hid);
    // From the listener's thread: the store is written on the GUI thread.
    connect(&hid, &Hid_Thread::keyboardLightingChanged, view(), &myQQuickView::keepKeyboardLighting,
            Qt::QueuedConnection);

    deviceCheckTimer.setInterval(kDeviceCheckDelayMs);
    deviceCheckTimer.setSingleShot(true);
    connect(&deviceCheckTimer, &QTimer::timeout, this, &Widget::checkDevice);
    // A keyboard lost without a removal (an open that failed) is looked for again. It
    // counts as reached only with its listener running: a notification interface that
    // failed to open for a moment ends the listener while commands still get through,
    // and only a discovery pass starts it again.
    connect(view(), &myQQuickView::connectionStateChanged, this, [this](int state) {
        keyboardRetry.setReached(state != myQQuickView::NotConnected && hid.isListening());
    });
    // Every plug-in or removal restarts the timer: a burst gives one pass after the last.
    deviceMonitor = new DeviceMonitor(this);
    connect(deviceMonitor, &DeviceMonitor::deviceChanged, &deviceCheckTimer, qOverload<>(&QTimer::start));

    autoProfiles = new AutoProfiles(settingfiles::autoProfileRules(), view()->stores().profileCount(), this);
    view()->setAutoProfiles(autoProfiles);
    connect(autoProfiles, &AutoProfiles::profileWanted, this, &Widget::switchForWindowInFront);
    autoProfileRetry.setInterval(kAutoProfileRetryMs);
    autoProfileRetry.setSingleShot(true);
    connect(&autoProfileRetry, &QTimer::timeout, this, &Widget::switchToPendingProfile);

    buildTrayIcon();
}

Widget::~Widget()
{
    hid.stopListener();
    uiControler->deleteLater();
}

myQQuickView *Widget::view() const
{
    return uiControler->view();
}

void Widget::buildTrayIcon()
{
    trayIcon = new QSystemTrayIcon(this);
    trayMenu = new TrayMenu(view()->stores().profileCount(), this);
    trayMenu->setStyleSheet(QString::fromLatin1(kMenuStyle));
    TrayMenu *menu = trayMenu;
    connect(menu, &QMenu::aboutToShow, this, [this] { trayMenu->setWindowShown(isVisible()); });
    connect(menu, &TrayMenu::showHideChosen, this, [this] {
        if (isVisible()) {
            view()->leaveUI();
            uiControler->onMinimize();
        }
        else
            restoreWindow();
    });
    // The window follows the switch as it follows one found on the keyboard.
    connect(menu, &TrayMenu::profileChosen, view(), &myQQuickView::ui_21H_SetCurrentProfile);
    connect(view(), &myQQuickView::currentProfileChanged, menu, &TrayMenu::setCurrentProfile);
    menu->setCurrentProfile(view()->currentProfileIndex());
    connect(menu, &TrayMenu::quitChosen, this, &Widget::exitSYS);
    trayIcon->setContextMenu(menu);
    trayIcon->setToolTip(QString::fromLatin1(kToolTip));
    trayIcon->setIcon(QIcon(QString::fromLatin1(kTrayIcon)));
    connect(trayIcon, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    trayIcon->setVisible(true);
}

void Widget::switchForWindowInFront(int profile)
{
    pendingAutoProfile = profile; // a later window's wish replaces one not yet carried out
    switchToPendingProfile();
}

void Widget::switchToPendingProfile()
{
    if (pendingAutoProfile < 0)
        return;
    // Not while the view holds input (busy, or sending a whole profile): a switch between
    // two writes would give the new profile the rest of the old one's.
    if (!view()->isEnabled()) {
        autoProfileRetry.start();
        return;
    }
    const int profile = std::exchange(pendingAutoProfile, -1);
    // As the profile list switches: the window follows.
    if (profile != view()->currentProfileIndex())
        view()->ui_21H_SetCurrentProfile(profile);
}

void Widget::showAndStartScene(bool minimized)
{
    if (!minimized)
        showNormal();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        showMinimized(); // the task bar can bring it back
    uiControler->setBusy(1);
    view()->initUI();
    // Queued behind initUI: the scene is initialised before it is started.
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::kStartScene));
}

void Widget::customEvent(QEvent *e)
{
    if (e->type() != UserEvent::kType)
        return;
    const auto *event = dynamic_cast<UserEvent *>(e);
    if (!event || event->code() != UserEvent::kStartScene)
        return;
    uiControler->setBusy(0);
    view()->runUI();
}

void Widget::checkDevice()
{
    discovery.checkDevice();
    emit devicesChecked();
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The StatusNotifierItem trays of the desktops report a click as Trigger and never
    // send a double click.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        restoreWindow();
}

void Widget::restoreWindow()
{
    showNormal();
    raise();
    activateWindow();
}

void Widget::exitSYS()
{
    view()->closeUI();
}
