#include "picturebands.h"

#include <QImageReader>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

PictureBands::PictureBands(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void PictureBands::setSource(const QUrl &source)
{
    if (source == pictureUrl)
        return;
    pictureUrl = source;
    read();
    emit sourceChanged();
}

QVariantList PictureBands::bands() const
{
    QVariantList list;
    for (const QRect &place : places)
        list.append(QRectF(place));
    return list;
}

void PictureBands::setBands(const QVariantList &bands)
{
    QList<QRect> given;
    for (const QVariant &band : bands)
        given.append(band.toRectF().toAlignedRect());
    if (given == places)
        return;
    places = given;
    read();
    emit bandsChanged();
}

void PictureBands::componentComplete()
{
    QQuickItem::componentComplete();
    read();
}

// Reads the picture once both the file and the bands are known: while the item is being
// made, after it is made, and on every change then.
void PictureBands::read()
{
    if (!isComponentComplete())
        return;
    pictures.clear();
    const QString file = QQmlFile::urlToLocalFileOrQrc(pictureUrl);
    if (!file.isEmpty() && !places.isEmpty()) {
        QImageReader reader(file);
        const QImage whole = reader.read();
        for (const QRect &place : std::as_const(places)) {
            const QRect inside = place.intersected(whole.rect());
            // The software renderer draws a texture in the format it was given, and
            // blends only premultiplied 32-bit pixels directly; any other format goes
            // through a per-pixel conversion, in the shared thread pool, on every frame.
            if (!inside.isEmpty())
                pictures.append({inside, whole.copy(inside).convertToFormat(QImage::Format_ARGB32_Premultiplied)});
        }
        if (whole.isNull())
            qWarning("PictureBands: %s: %s", qPrintable(file), qPrintable(reader.errorString()));
    }
    picturesNew = true;
    emit picturesChanged();
    update();
}

QSGNode *PictureBands::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!picturesNew)
        return old;
    picturesNew = false;
    delete old; // with its image nodes, which own their textures
    if (pictures.isEmpty())
        return nullptr;
    auto *root = new QSGNode;
    for (const Band &band : std::as_const(pictures)) {
        QSGImageNode *node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(band.picture));
        node->setOwnsTexture(true);
        node->setRect(band.place);
        node->setSourceRect(QRectF(QPointF(0, 0), band.place.size()));
        root->appendChildNode(node);
    }
    return root;
}
