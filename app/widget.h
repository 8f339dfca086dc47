#pragma once

#include "devicediscovery.h"
#include "hid_thread.h"
#include "keyboardretry.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class AutoProfiles;
class DeviceMonitor;
class TrayMenu;
class Ui_Controler;
class myQQuickView;

// The main window: holds the keyboard link, the window controller with the scene, the
// device-check timer and the tray icon.
class Widget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDeviceCheckDelayMs = 2048;
    // How soon a switch for the window in front is tried again while the view is busy.
    static constexpr int kAutoProfileRetryMs = 50;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    Hid_Thread &link() { return hid; }
    Ui_Controler *controller() const { return uiControler; }
    myQQuickView *view() const;
    QSystemTrayIcon *tray() const { return trayIcon; }
    TrayMenu *trayContextMenu() const { return trayMenu; }
    AutoProfiles &automaticProfiles() const { return *autoProfiles; }
    QTimer &deviceCheck() { return deviceCheckTimer; }

    // Shows the window and starts the scene: busy protection on, the scene's initUI,
    // then (from the posted event) protection off and the scene's run. `minimized`: the
    // scene starts with the window in the tray (iconified where no tray host runs).
    void showAndStartScene(bool minimized = false);
    // Back from the tray, or brought to the front by a second start.
    void restoreWindow();

public slots:
    void checkDevice();
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void exitSYS();

signals:
    void devicesChecked(); // a discovery pass has ended

protected:
    void customEvent(QEvent *e) override;

private:
    void buildTrayIcon();
    // The profile the window in front asks for, once the keyboard is not in the middle of
    // other work.
    void switchForWindowInFront(int profile);
    void switchToPendingProfile();

    QTimer deviceCheckTimer;
    Ui_Controler *uiControler = nullptr;
    Hid_Thread hid;
    QSystemTrayIcon *trayIcon = nullptr;
    TrayMenu *trayMenu = nullptr;
    DeviceMonitor *deviceMonitor = nullptr;
    AutoProfiles *autoProfiles = nullptr;
    int pendingAutoProfile = -1;
    QTimer autoProfileRetry;
    DeviceDiscovery discovery;
    // A pass of its own: the input devices have not changed, no rescan of them.
    KeyboardRetry keyboardRetry{[this] { discovery.checkDevice(); }};
};
