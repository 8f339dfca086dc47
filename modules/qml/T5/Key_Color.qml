import QtQuick
import modules.qml

// One key of the drawn keyboard on the colour page: its cap picture by key type and
// skin, and the selection frame while the key is selected. Its label, in labelColor with
// a faint white copy on top so that a dark key still reads, is painted by the keyboard
// together with all other labels (KeyLabels).
Item {
    id: key

    property int keyType: 0 // 0: no picture
    property string name: ""
    property int matrix: -1 // position in the key matrix, index into pictures
    property int swId: -1 // position in the hardware definition

    // Working colour, 0-255 each.
    property int _R: 255
    property int _G: 255
    property int _B: 255
    property int _Alpha: 255
    property bool isSelect: false

    // Centre inside the drawn keyboard, and row from the top once the rows are known.
    readonly property real x0: x + width / 2
    readonly property real y0: y + height / 2
    property int posYId: -1

    // The colour of the label; the preview's key replaces it with its effect's colour.
    property color labelColor: Qt.rgba(_R / 255, _G / 255, _B / 255, _Alpha / 255)

    readonly property string picturePrefix: Scene.skinFolder + "model_kb/k" + keyType

    width: cap.implicitWidth
    height: cap.implicitHeight

    Picture {
        id: cap
        source: key.keyType > 0 ? key.picturePrefix + "-0.png" : ""
    }

    Picture {
        source: key.isSelect && key.keyType > 0 ? key.picturePrefix + "-1.png" : ""
    }
}
