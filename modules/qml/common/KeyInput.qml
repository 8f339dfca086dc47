import QtQuick
import modules.qml

// A key field: the name of keycodeUSB, "【 KEYS 】" while empty. A click arms it ("PRESS A
// KEY") or, armed, disarms it; while armed, the next key pressed that has a name (any
// key of the code table, whether the drawn keyboard has it or not) becomes the field's
// key and is reported with inputComplete. A click alone never changes the key. The owner
// sets isDragOver while a dragged key is over the field.
// From the keyboard, Enter arms and disarms the focused field; Enter is then never taken
// as its key (the press that armed it reaches the hooks too), and while armed it keeps
// every key to itself, so Tab can be the key chosen.
Rectangle {
    id: keyInput

    property int keycodeUSB: -1
    property bool isDragOver: false
    property bool isSelect: false // armed: waiting for a key

    signal inputComplete(int usbCode)

    readonly property string emptyText: "【 " + Scene.text(153) + " 】"
    readonly property string armedText: Scene.text(133)

    // Shows `keycode`; a code without a name empties the field. Ends a capture.
    function setKeycodeUSB(keycode) {
        const code = Number(keycode)
        keycodeUSB = Scene.keyName(code) === undefined ? -1 : code
        isSelect = false
    }

    // A key event from the hooks: a named key-down ends the capture.
    function takeKey(isDown, usbCode) {
        if (!isSelect || !isDown || Scene.keyName(usbCode) === undefined)
            return
        if (activeFocus && Scene.isEnterKey(usbCode))
            return
        isSelect = false
        keycodeUSB = usbCode
        keyInput.inputComplete(usbCode)
    }

    implicitWidth: 65
    implicitHeight: 23
    color: "black"
    border.width: 1
    border.color: area.containsMouse || isDragOver || isSelect ? Scene.globalSetting_color : Scene.globalSetting_color_enable

    // A hidden or disabled field takes no keys.
    Connections {
        target: Scene
        enabled: keyInput.isSelect && keyInput.visible && keyInput.enabled
        function onMsg_KB(isDown, usbCode) {
            keyInput.takeKey(isDown, usbCode)
        }
    }

    onVisibleChanged: if (!visible) isSelect = false

    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            isSelect = !isSelect
            event.accepted = true
        } else {
            event.accepted = isSelect
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.description: Scene.text(164)
    Accessible.onPressAction: isSelect = !isSelect

    FocusRing {}

    Text {
        id: label
        objectName: "label"
        readonly property var name: Scene.keyName(keyInput.keycodeUSB)

        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: keyInput.isSelect ? keyInput.armedText : name === undefined ? keyInput.emptyText : name
        font.family: "Arial"
        font.pixelSize: 10
        // Long names shrink a little before they are cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        color: area.containsMouse || keyInput.isSelect ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: keyInput.isSelect = !keyInput.isSelect
    }
}
