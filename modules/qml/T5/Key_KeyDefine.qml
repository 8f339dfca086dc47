import QtQuick
import modules.qml

// One key of the drawn keyboard: its picture, its label, and its code on the page. The
// highlight shows under the pointer, while selected, and (half strong) while the code
// differs from the key's default. A key set to something else shows that on its cap
// (legend) with its own name small in the corner. A click selects the key; a press
// starts dragging it.
Item {
    id: key

    property int keyType: 0
    property string name: ""
    property int matrix: -1
    property int keyCode: 0
    property int keyCode_Default: 0
    property bool isSelected: false
    // What the key is set to, when that is not its own function; empty otherwise.
    property string legend: ""

    readonly property bool isChanged: keyCode !== keyCode_Default
    readonly property bool isHovered: area.containsMouse
    readonly property url normalSource: keyType > 0 ? Scene.skinFolder + "model_kb/k" + keyType + "-0.png" : ""
    readonly property url highlightSource: keyType > 0 ? Scene.skinFolder + "model_kb/k" + keyType + "-1.png" : ""

    signal clicked
    signal dragStarted(point at)
    signal dragMoved(point at)
    signal dragEnded(point at)

    readonly property int labelSize: 11
    readonly property real changedOpacity: 0.5

    width: picture.implicitWidth
    height: picture.implicitHeight

    Picture {
        id: picture
        source: key.normalSource
    }

    Picture {
        anchors.fill: picture
        source: key.highlightSource
        visible: key.isHovered || key.isSelected || key.isChanged
        opacity: key.isHovered || key.isSelected ? 1.0 : key.changedOpacity
    }

    Text {
        anchors.centerIn: parent
        width: parent.width - 6 // the face: the cap's rim is 3 px on each side
        horizontalAlignment: Text.AlignHCenter
        objectName: "capText"
        text: key.legend === "" ? key.name : key.legend
        elide: Text.ElideRight
        font.family: Scene.globalSetting_fontFamily
        font.pixelSize: key.labelSize
        font.bold: true
        // Long names shrink a little before they are cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        color: key.isChanged || key.legend !== "" ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    Text {
        x: 4
        y: 2
        visible: key.legend !== ""
        text: key.name
        font.family: Scene.globalSetting_fontFamily
        font.pixelSize: 7
        color: Scene.globalSetting_color_enable
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: key.clicked()
        onPressed: mouse => key.dragStarted(Qt.point(mouse.x, mouse.y))
        onPositionChanged: mouse => {
            if (pressed)
                key.dragMoved(Qt.point(mouse.x, mouse.y))
        }
        onReleased: mouse => key.dragEnded(Qt.point(mouse.x, mouse.y))
    }
}
