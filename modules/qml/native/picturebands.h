#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QUrl>
#include <QVariantList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Bands cut from one picture, each drawn where it stands in the picture. The picture is
// read once for all its bands, and only the bands are kept: the skin's frame picture is
// a full-window image that is nine tenths transparent, and read whole for each band (or
// kept and blended whole) it would cost four readings or 2.3 MB drawn wherever the
// window redraws.
class PictureBands : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // A local file (file: or qrc:); a picture that cannot be read draws nothing.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // The rectangles (Qt.rect) of the picture to draw, in the picture's pixels.
    Q_PROPERTY(QVariantList bands READ bands WRITE setBands NOTIFY bandsChanged)
    // How many bands the last reading gave: 0 when the picture could not be read.
    Q_PROPERTY(int readBands READ readBands NOTIFY picturesChanged)

public:
    explicit PictureBands(QQuickItem *parent = nullptr);

    QUrl source() const { return pictureUrl; }
    void setSource(const QUrl &source);
    QVariantList bands() const;
    void setBands(const QVariantList &bands);
    int readBands() const { return int(pictures.size()); }

signals:
    void sourceChanged();
    void bandsChanged();
    void picturesChanged();

protected:
    void componentComplete() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void read();

    struct Band
    {
        QRect place;
        QImage picture;
    };

    QUrl pictureUrl;
    QList<QRect> places;
    QList<Band> pictures;
    bool picturesNew = false; // the scene graph has not taken them yet
};
