import QtQuick
import modules.qml

// The title bar over one of the macro page's lists; buttons placed in it sit at its
// right end.
BorderImage {
    id: header

    property string title
    default property alias buttons: buttonRow.data

    width: 141
    height: 21
    source: Scene.sourceFilelist
    border.left: 8
    border.right: 8
    border.top: 8
    border.bottom: 8

    SceneText {
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
    }

    Row {
        id: buttonRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
    }
}
