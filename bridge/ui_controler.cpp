#include "ui_controler.h"

#include "hid_thread.h"
#include "myqquickview.h"
#include "noticeshell.h"
#include "scenecall.h"
#include "localfiles.h"
#include "settingfiles.h"
#include "viewforscene.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
const QUrl kScene(QStringLiteral("qrc:/modules/qml/main.qml"));
constexpr int kMaxTitleLength = 256;
} // namespace

Ui_Controler::Ui_Controler()
    : QObject(nullptr)
{
}

void Ui_Controler::setupWindow(QWidget *mainWindow, Hid_Thread *link)
{
    window = mainWindow;
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Widget"));
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setWindowOpacity(1.0);
    window->setAttribute(Qt::WA_TranslucentBackground, true);
    window->setStyleSheet(QStringLiteral("background:transparent;"));

    // The scene is images, text and simple animations: the software renderer draws it
    // without a GL context, which starts several times faster and works with any driver.
    // QT_QUICK_BACKEND still chooses another renderer.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    ui_View = new myQQuickView(window);
    ui_View->setObjectName(QStringLiteral("ui_View"));
    new NoticeShell(ui_View); // the view's notices, shown to the user
    // The scene is created here, before the context properties exist: it calls nothing
    // native until its initUI.
    ui_View->setSource(kScene);
    QQmlContext *context = ui_View->rootContext();
    // The scene reaches the view through its contract only.
    context->setContextProperty(QStringLiteral("ui_View"), new ViewForScene(*ui_View));
    context->setContextProperty(QStringLiteral("hid"), link);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);
    // A fixed size: the scene is drawn for exactly this size, and a window manager that
    // resized the window would show it in a corner of a black area, or cut it off.
    window->setFixedSize(ui_View->size());
    ui_View->container()->setGeometry(QRect(QPoint(0, 0), ui_View->size()));
    // The scene's window covers the whole main window, which draws nothing of its own:
    // painting it would clear and send a full-window picture nobody sees.
    window->setUpdatesEnabled(false);

    const QSettings config(settingsPathToRead(settingfiles::configuration()), QSettings::IniFormat);
    // The title becomes a property of the X11 window: a text of several megabytes would
    // exceed the largest request the server takes and end the program.
    window->setWindowTitle(config.value(QStringLiteral("common/name")).toString().left(kMaxTitleLength));
}

void Ui_Controler::onMinimize()
{
    if (!window)
        return;
    // Hidden, the window comes back only through the tray icon: without a tray host it
    // is iconified instead, so that the task bar can bring it back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        window->setVisible(false);
    else
        window->showMinimized();
}

void Ui_Controler::onClose()
{
    if (!window)
        return;
    // Qt ends the event loop when the last visible window closes; a window hidden in the
    // tray (quit from the tray menu) ends it here.
    const bool wasVisible = window->isVisible();
    window->close();
    if (!wasVisible)
        QCoreApplication::quit();
}

void Ui_Controler::onXChanged(int x)
{
    if (window)
        window->move(window->x() + x, window->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (window)
        window->move(window->x(), window->y() + y);
}

void Ui_Controler::setBusy(int busyTime)
{
    if (window && ui_View)
        callScene(ui_View->rootObject(), "setProtectUI", Qt::DirectConnection, busyTime);
}

void Ui_Controler::setBusy()
{
    setBusy(0);
}
