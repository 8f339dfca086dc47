#include "myqquickview.h"

#include "hardwarewarning.h"
#include "keptfolders.h"
#include "profilekeys.h"
#include "scenecall.h"
#include "settingfiles.h"

#include <QMessageBox>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWidget>

#include <utility>

myQQuickView::myQQuickView(QWidget *parent)
    : myQQuickView(parent, readHardwareSizing(settingfiles::hardwareDefinition()))
{
    tellIfHardwareDefinitionUnusable(this, settingfiles::hardwareDefinition());
}

myQQuickView::myQQuickView(QWidget *parent, const HardwareSizing &hw)
    : QQuickView()
    , kbLayoutType(hw.kbLayoutType)
    , maxMacro(hw.maxMacro)
    , maxProfile(hw.maxProfile)
    , settingsStores(hw.maxProfile)
{
    setResizeMode(QQuickView::SizeViewToRootObject);
    // Only what the scene draws is visible in the translucent window.
    QSurfaceFormat withAlpha = format();
    withAlpha.setAlphaBufferSize(8);
    setFormat(withAlpha);
    setColor(Qt::transparent);
    host = QWidget::createWindowContainer(this, parent);
    // The keys typed into the window go to the scene.
    host->setFocusPolicy(Qt::StrongFocus);
    // The scene's files import the scene module by its name; it lives at :/modules/qml.
    engine()->addImportPath(QStringLiteral("qrc:/"));

    // Folders that are not the user's to write: said once, when the window is up.
    if (const QStringList refused = keptFoldersRefused(); !refused.isEmpty()) {
        QTimer::singleShot(0, this, [refused] {
            QMessageBox::warning(nullptr, tr("Settings are not saved"),
                                 tr("Nothing is written to or removed from these folders, so changes made in "
                                    "this window are not kept:\n%1")
                                     .arg(refused.join(QLatin1Char('\n'))));
        });
    }
    // Files the settings class could not parse were kept beside: said once, when the
    // window is up.
    if (!settingsStores.setAside().isEmpty()) {
        QTimer::singleShot(0, this, [files = settingsStores.setAside()] {
            QMessageBox::warning(nullptr, tr("Settings file unreadable"),
                                 tr("These settings files could not be read and start empty. "
                                    "The originals are kept as:\n%1")
                                     .arg(files.join(QLatin1Char('\n'))));
        });
    }
}

myQQuickView::~myQQuickView()
{
    writeKeyboardLighting(false);
}

void myQQuickView::setEnabled(bool isEnabled)
{
    enabled = isEnabled;
}

bool myQQuickView::event(QEvent *event)
{
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            break;
        }
    }
    return QQuickView::event(event);
}

void myQQuickView::initUI()
{
    // Before the pages read the macros: two macros never share one keyboard slot.
    resolveSharedMacroSlots();
    callScene(rootObject(), "initUI", Qt::QueuedConnection);
}

void myQQuickView::zzzBrisol()
{
    callScene(rootObject(), "zzzBrisol", Qt::QueuedConnection);
}

void myQQuickView::keepKeyboardLighting(const QVariantList &ledType)
{
    // Held here at once (the pages read it back from here). A keyboard whose lighting keys
    // are held sends reports in bursts: the profile's file is written, and the lighting
    // pages read it again, at most once per interval each, and always after the last
    // report, so the newest state is the one shown and kept. A report of what is already
    // shown changes nothing. A profile the keyboard has not received keeps its file.
    SettingsStore *profile = currentProfile();
    if (!profile || isUnsent(curProfile) || sameInFile(ledType, ui_88H_GetLEDType()))
        return;
    unwrittenLighting = {profile, ledType};
    lightingShow.request();
    lightingWrite.request();
}

void myQQuickView::writeKeyboardLighting(bool askKeyboard)
{
    UnwrittenLighting taken = std::exchange(unwrittenLighting, {});
    if (!taken.store)
        return; // replaced meanwhile (import, reset): its file is a new one
    // The keyboard may have been switched on its own keys since: the lighting it reported
    // is that of the profile it is on, which the window follows.
    // Without an answer the profile is not known: nothing is written rather than the
    // lighting of one profile into another's file.
    if (askKeyboard) {
        const int onKeyboard = readKeyboardProfile();
        if (onKeyboard < 0 || isUnsent(onKeyboard))
            return;
        taken.store = settingsStores.profile(onKeyboard);
    }
    keep(taken.store, {{profilekeys::ledType(), taken.ledType}});
}

void myQQuickView::tellUser(const QString &text)
{
    emit told(text);
    qInfo().noquote() << text; // and in the log, for a run from a terminal
    callScene(rootObject(), "showNotice", Qt::QueuedConnection, text);
}

void myQQuickView::runUI()
{
    sceneRunning = true;
    callScene(rootObject(), "run", Qt::QueuedConnection);
}

void myQQuickView::closeUI()
{
    callScene(rootObject(), "close", Qt::QueuedConnection);
}

void myQQuickView::leaveUI()
{
    callScene(rootObject(), "leave", Qt::DirectConnection);
}

void myQQuickView::detectKeyboard(bool isDown, uchar usbCode)
{
    callScene(rootObject(), "detectKeyboard", Qt::QueuedConnection, isDown, int(usbCode));
}

void myQQuickView::detectMouse(bool isDown, uint buttonCode, uint x, uint y)
{
    callScene(rootObject(), "detectMouse", Qt::QueuedConnection, isDown, buttonCode, x, y);
}
