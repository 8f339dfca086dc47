/*
 * Checks the hardware definition once. When it is damaged, logs the reason at once and queues a
 * warning box for after the event loop starts. The box's timer is bound to context, so it is
 * dropped with that object.
 */
#include "hardwarewarning.h"

#include "hardwaresizing.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

void tellIfHardwareDefinitionUnusable(QObject *context, const QString &hwDefFile)
{
    const QString damage = hardwareDefinitionDamage(hwDefFile);
    if (damage.isEmpty())
        return;
    // Deferred: a modal box inside the window's construction would hold up its start.
    const QString file = QFileInfo(hwDefFile).absoluteFilePath();
    qWarning().noquote() << QStringLiteral("The hardware definition %1 cannot be used: %2.").arg(file, damage);
    QTimer::singleShot(0, context, [file, damage] {
        const char *texts = "myQQuickView"; // the view's own, as its other messages
        QMessageBox::warning(nullptr, QCoreApplication::translate(texts, "Hardware definition unusable"),
                             QCoreApplication::translate(texts, "The hardware definition %1 cannot be used: %2. "
                                                                "Without it the window shows no profiles and "
                                                                "cannot change the keyboard. Install the utility "
                                                                "again to restore it.")
                                 .arg(file, damage));
    });
}
