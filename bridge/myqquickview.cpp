#include "myqquickview.h"

#include "keptfolders.h"
#include "profilekeys.h"
#include "scenecall.h"
#include "settingfiles.h"

#include <QDebug>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWidget>

#include <utility>

myQQuickView::myQQuickView(QWidget *parent)
    : myQQuickView(parent, readHardwareSizing(settingfiles::hardwareDefinition()))
{
    // Without a usable definition the window comes up with no profile rows and its clicks
    // do nothing: the user is told what is wrong and what to do.
    const QString damage = hardwareDefinitionDamage(settingfiles::hardwareDefinition());
    if (!damage.isEmpty()) {
        const QString file = QFileInfo(settingfiles::hardwareDefinition()).absoluteFilePath();
        noticesAtStart.push_back([this, file, damage] {
            return UserNotice::warning(noticeText(Notice::HardwareUnusable).arg(file, damage));
        });
    }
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

    // Folders that are not the user's to write, and files the settings class could not
    // parse (kept beside): said once the scene runs.
    if (const QStringList refused = keptFoldersRefused(); !refused.isEmpty()) {
        noticesAtStart.push_back([this, refused] {
            return UserNotice::warning(noticeText(Notice::SettingsNotSaved), refused.join(QLatin1Char('\n')));
        });
    }
    if (const QStringList setAside = settingsStores.setAside(); !setAside.isEmpty()) {
        noticesAtStart.push_back([this, setAside] {
            return UserNotice::warning(noticeText(Notice::SettingsUnreadable), setAside.join(QLatin1Char('\n')));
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

void myQQuickView::tell(const UserNotice &notice)
{
    const QString logged = notice.title.isEmpty() ? notice.shownText() : notice.title + QStringLiteral(": ") + notice.shownText();
    if (notice.severity == UserNotice::Severity::Warning)
        qWarning().noquote() << logged;
    else
        qInfo().noquote() << logged;
    emit noticed(notice);
}

void myQQuickView::tellUser(const QString &text)
{
    tell(UserNotice::information(text));
}

void myQQuickView::showInWindow(const QString &text)
{
    if (!sceneRunning) {
        heldInWindow.append(text);
        return;
    }
    callScene(rootObject(), "showNotice", Qt::QueuedConnection, text);
}

void myQQuickView::runUI()
{
    // Told before the scene counts as running, so that they join the held ones.
    for (const auto &notice : std::exchange(noticesAtStart, {}))
        tell(notice());
    sceneRunning = true;
    callScene(rootObject(), "run", Qt::QueuedConnection);
    if (!heldInWindow.isEmpty())
        showInWindow(std::exchange(heldInWindow, {}).join(QLatin1Char('\n')));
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
