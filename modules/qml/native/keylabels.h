#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QStaticText>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The labels of every key of a drawn keyboard, painted as one picture: the name of each
// key centred on the key in the key's labelColor, with a faint white copy on top. A name
// wider than its key's face (PrtSc, ScrLk) is set smaller, down to kSmallestPixelSize. When a
// tick recolours every label, the scene repaints this one item; with one text item per
// key the software renderer would rebuild and track every label on its own.
class KeyLabels : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Key items with name, width, x0, y0 (centre in this item's coordinates) and labelColor.
    Q_PROPERTY(QVariantList keys READ keys WRITE setKeys NOTIFY keysChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor copyColor READ copyColor WRITE setCopyColor NOTIFY copyColorChanged)

public:
    static constexpr int kSmallestPixelSize = 7;
    static constexpr int kFaceInset = 3; // on each side: the cap's rim is not face

    explicit KeyLabels(QQuickItem *parent = nullptr);

    QVariantList keys() const;
    void setKeys(const QVariantList &keys);
    QFont font() const { return labelFont; }
    void setFont(const QFont &font);
    QColor copyColor() const { return copy; }
    void setCopyColor(const QColor &colour);

    void paint(QPainter *painter) override;

signals:
    void keysChanged();
    void fontChanged();
    void copyColorChanged();

private:
    struct Label
    {
        QPointer<QObject> key;
        QStaticText text;
        QFont font;
    };

    void prepareTexts();
    void fitLabel(Label &label) const;

    QList<Label> labels;
    QFont labelFont;
    QColor copy{255, 255, 255, 26};
    QMetaProperty colourProperty;
    QMetaProperty centreXProperty;
    QMetaProperty centreYProperty;
};
