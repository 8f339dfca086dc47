import QtQuick
import modules.qml

// One key of the drawn keyboard: its picture, its label, and its code on the page. The
// highlight shows under the pointer, while selected, and (half strong) while the code
// differs from the key's default. A click selects the key; a press starts dragging it.
Item {
    id: key

    property int keyType: 0
    property string name: ""
    property int matrix: -1
    property int keyCode: 0
    property int keyCode_Default: 0
    property bool isSelected: false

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
        text: key.name
        elide: Text.ElideRight
        font.family: Scene.globalSetting_fontFamily
        font.pixelSize: key.labelSize
        font.bold: true
        // Long names shrink a little before they are cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        color: key.isChanged ? Scene.globalSetting_color : Scene.globalSetting_color_enable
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
