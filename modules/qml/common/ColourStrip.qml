import QtQuick
import modules.qml
import "colourstrip.js" as Strip

// The rainbow strip: a press or a drag along it picks the colour under the pointer and
// emits picked. Upright it runs from black at the top to black at the foot; lying
// (`vertical` false) it is the same picture turned a quarter to the left, black at the
// left to black at the right. Pixel p along it shows the colour of row p.
Item {
    id: strip

    property bool vertical: true

    signal picked(int r, int g, int b)

    // Pixels along the strip: the picture's height either way.
    readonly property int length: picture.implicitHeight

    function pickAt(p: real): void {
        const at = Math.min(Math.max(Math.floor(p), 0), length - 1)
        const c = Strip.stripColour(at, length)
        strip.picked(c[0], c[1], c[2])
    }

    width: vertical ? picture.implicitWidth : picture.implicitHeight
    height: vertical ? picture.implicitHeight : picture.implicitWidth

    Image {
        id: picture
        source: Scene.sourcePalette
        transformOrigin: Item.TopLeft
        rotation: strip.vertical ? 0 : -90
        y: strip.vertical ? 0 : implicitWidth
    }

    MouseArea {
        id: stripArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: mouse => strip.pickAt(strip.vertical ? mouse.y : mouse.x)
        onPositionChanged: mouse => {
            if (pressed)
                strip.pickAt(strip.vertical ? mouse.y : mouse.x)
        }
    }

    Tip {
        objectName: "tip"
        target: strip
        text: Scene.text(157)
        shown: stripArea.containsMouse && !stripArea.pressed
    }
}
