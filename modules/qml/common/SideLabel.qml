import QtQuick
import modules.qml

// The name of a control, written at its left and centred on it.
SceneText {
    required property Item control
    property int gap: 10

    anchors.right: control.left
    anchors.rightMargin: gap
    anchors.verticalCenter: control.verticalCenter
}
