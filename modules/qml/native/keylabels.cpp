/*
 * Draws the name of every key in a list of key objects as one painted item, reading each key's
 * position, size and colour through run-time properties. setKeys rebuilds the label list, connects
 * each key's colour and width changes, then calls prepareTexts. prepareTexts fits a font to each
 * key with fitLabel, caches the text layout and schedules a repaint. paint only reads the current
 * centre and colour of each key and draws the cached text there.
 */
#include "keylabels.h"

#include <QFontMetricsF>
#include <QPainter>

KeyLabels::KeyLabels(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

QVariantList KeyLabels::keys() const
{
    QVariantList result;
    for (const Label &label : labels)
        result << QVariant::fromValue(label.key.data());
    return result;
}

void KeyLabels::setKeys(const QVariantList &keys)
{
    // Drops every connection from the old keys first, so a key given again is not connected twice.
    for (const Label &label : labels) {
        if (label.key)
            disconnect(label.key, nullptr, this, nullptr);
    }
    labels.clear();
    for (const QVariant &item : keys) {
        QObject *key = item.value<QObject *>();
        if (!key)
            continue;
        const QMetaObject *type = key->metaObject();
        // The properties are looked up on each key's meta-object, and the last key's lookups are
        // kept; paint reads every key through these three.
        colourProperty = type->property(type->indexOfProperty("labelColor"));
        centreXProperty = type->property(type->indexOfProperty("x0"));
        centreYProperty = type->property(type->indexOfProperty("y0"));
        // Any recoloured label repaints the picture once, however many changed.
        if (colourProperty.hasNotifySignal())
            connect(key, colourProperty.notifySignal(), this,
                    metaObject()->method(metaObject()->indexOfSlot("update()")));
        // A key whose cap picture arrives later fits its label again.
        if (QQuickItem *item = qobject_cast<QQuickItem *>(key))
            connect(item, &QQuickItem::widthChanged, this, &KeyLabels::prepareTexts);
        labels.append({key, QStaticText(key->property("name").toString()), QFont()});
    }
    prepareTexts();
    emit keysChanged();
}

void KeyLabels::setFont(const QFont &font)
{
    if (font == labelFont)
        return;
    labelFont = font;
    prepareTexts();
    emit fontChanged();
}

void KeyLabels::setCopyColor(const QColor &colour)
{
    if (colour == copy)
        return;
    copy = colour;
    update();
    emit copyColorChanged();
}

void KeyLabels::fitLabel(Label &label) const
{
    // Steps the pixel size down by one until the name fits the face. For example, width 40 gives a
    // face of 34; a name 38 wide at 12 px tries 11, 10 and so on, and stops at 7 even if it is
    // still too wide. A font set in points has pixelSize() -1, so no shrinking happens.
    label.font = labelFont;
    // A deleted key gives a face of 0, which leaves the font unshrunk.
    const qreal face = label.key ? label.key->property("width").toReal() - 2 * kFaceInset : 0;
    const QString name = label.text.text();
    int size = labelFont.pixelSize();
    while (face > 0 && size > kSmallestPixelSize && QFontMetricsF(label.font).horizontalAdvance(name) > face)
        label.font.setPixelSize(--size);
}

void KeyLabels::prepareTexts()
{
    for (Label &label : labels) {
        fitLabel(label);
        label.text.setTextFormat(Qt::PlainText);
        // Lays the text out once for its font, so paint only draws.
        label.text.prepare(QTransform(), label.font);
    }
    update();
}

void KeyLabels::paint(QPainter *painter)
{
    for (const Label &label : labels) {
        if (!label.key)
            continue;
        if (painter->font() != label.font)
            painter->setFont(label.font);
        const QPointF centre(centreXProperty.read(label.key).toReal(), centreYProperty.read(label.key).toReal());
        const QSizeF size = label.text.size();
        const QPointF at(centre.x() - size.width() / 2, centre.y() - size.height() / 2);
        // Each label is drawn twice at the same point: first in the key's colour, then in copy's
        // colour over it.
        painter->setPen(colourProperty.read(label.key).value<QColor>());
        painter->drawStaticText(at, label.text);
        painter->setPen(copy);
        painter->drawStaticText(at, label.text);
    }
}
