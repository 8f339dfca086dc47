#pragma once

// Driving the real window's scene as a user does: items found by name, clicked with real
// pointer events (xdotool), and the keys of the drawn keyboard by their matrix position.

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>

class QQuickItem;
class Widget;

namespace scene {

// A drawn item by name under `under`, also one a Repeater made (those are children of the
// items they are drawn in, not of their creator); null when there is none.
QQuickItem *drawn(QQuickItem *under, const QString &name);
QQuickItem *drawn(Widget &w, const char *name);
// The drawn key of a matrix position.
QQuickItem *keyItem(Widget &w, int matrix);
// The matrix position of a key of the drawn keyboard by its name ("A"), -1 when absent.
int matrixOf(const QString &name);
// The two bytes of a matrix position in a 256-byte table, as hex.
QString pairAt(const std::array<uint8_t, 256> &matrix, int position);
// A real click (xdotool) at a point of a scene item, its centre by default; `button`
// 3 is the right button. Whether xdotool ran.
bool click(QQuickItem *item, QPointF at = QPointF(-1, -1), int button = 1);
// A row of a drop-down list chosen with clicks: the list opened, the row clicked, and the
// list slid shut again. Whether all of it happened.
bool chooseRow(QQuickItem *list, int row);

} // namespace scene
