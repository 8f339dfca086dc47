/*
 * Finds scene items by object name with one depth-first search from the view's root, maps key
 * names to matrix positions through the hardware definition, and drives items with real clicks
 * through xdotool, which chooseRow chains with waits on the list's own properties.
 */
#include "scenedriving.h"

#include "hex.h"
#include "myqquickview.h"
#include "widget.h"
#include "xdotool.h"

#include <QQuickItem>
#include <QSettings>
#include <QTest>

namespace scene {

QQuickItem *drawn(QQuickItem *under, const QString &name)
{
    // `under` itself is never compared; each child is checked before its own children, so the
    // first match in that order wins.
    if (!under)
        return nullptr;
    for (QQuickItem *child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = drawn(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *drawn(Widget &w, const char *name)
{
    return drawn(w.view()->rootObject(), QLatin1String(name));
}

QQuickItem *keyItem(Widget &w, int matrix)
{
    return drawn(w.view()->rootObject(), QStringLiteral("key%1").arg(matrix));
}

int matrixOf(const QString &name)
{
    // Read relative to the working directory; entry k of section 0 is a list whose fourth field is
    // the key's name and fifth its matrix position.
    const QSettings hwDef(QStringLiteral("modules/setting/HWDef.bin"), QSettings::IniFormat);
    const int keys = hwDef.value(QStringLiteral("0/total_HW")).toInt();
    for (int k = 1; k <= keys; ++k) {
        const QStringList entry = hwDef.value(QStringLiteral("0/%1").arg(k)).toStringList();
        if (entry.size() >= 6 && entry[3] == name)
            return entry[4].toInt();
    }
    return -1;
}

QString pairAt(const std::array<uint8_t, 256> &matrix, int position)
{
    // Position 5 gives the bytes at indices 10 and 11.
    return hex(matrix.data() + 2 * position, 2);
}

bool click(QQuickItem *item, QPointF at, int button)
{
    if (!item)
        return false;
    // A negative x asks for the centre, e.g. (40, 15) on an item 80 by 30.
    if (at.x() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    const QPointF global = item->mapToGlobal(at);
    return xdotoolSucceeds({"mousemove", QString::number(qRound(global.x())), QString::number(qRound(global.y())),
                            "click", QString::number(button)});
}

bool chooseRow(QQuickItem *list, int row)
{
    if (!list || !QTest::qWaitFor([list] { return list->isVisible(); }) || !click(list)
        || !QTest::qWaitFor([list] { return list->property("isOpen").toBool(); }))
        return false;
    QQuickItem *rows = list->findChild<QQuickItem *>(QStringLiteral("list"));
    return rows && QTest::qWaitFor([rows] { return rows->y() == 0.0; })
        && click(list, QPointF(30, list->height() + row * 20 + 10))
        && QTest::qWaitFor([list] { return !list->property("isOpen").toBool(); })
        && QTest::qWaitFor([rows] { return !rows->isVisible(); }); // slid away
}

} // namespace scene
