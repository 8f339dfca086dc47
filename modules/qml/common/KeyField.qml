import QtQuick
import modules.qml

// What the two key fields share: a black box showing `shownText`, whose border and text
// light up while the pointer is over it or while it is armed (isSelect), the border also
// while `isLit`. keycodeUSB is the key it holds, -1 for none, and keyName that key's
// name (undefined for none). A click emits `clicked`; each field says what a click does,
// what it shows and which key ends a capture.
Rectangle {
    id: field

    property int keycodeUSB: -1
    property bool isSelect: false // armed: waiting for a key
    property bool isLit: false
    property string shownText
    property alias label: label
    readonly property var keyName: Scene.keyName(keycodeUSB)

    signal inputComplete(int usbCode)
    signal clicked

    // Holds `keycode`; a code without a name empties the field.
    function holdKey(keycode: var): void {
        const code = +keycode
        keycodeUSB = Scene.keyName(code) === undefined ? -1 : code
    }

    implicitHeight: 23
    color: "black"
    border.width: 1
    border.color: area.containsMouse || isLit || isSelect ? Scene.globalSetting_color : Scene.globalSetting_color_enable

    SceneText {
        id: label
        objectName: "label"

        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: field.shownText
        // Long texts shrink a little before they are cut.
        fontSizeMode: Text.HorizontalFit
        color: area.containsMouse || field.isSelect ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: field.clicked()
    }
}
