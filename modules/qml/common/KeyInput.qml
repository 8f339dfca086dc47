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
KeyField {
    id: keyInput

    property bool isDragOver: false

    readonly property string emptyText: "【 " + Scene.text(153) + " 】"
    readonly property string armedText: Scene.text(133)

    // Shows `keycode`; a code without a name empties the field. Ends a capture.
    function setKeycodeUSB(keycode: var) {
        holdKey(keycode)
        isSelect = false
    }

    // A key event from the hooks: a named key-down ends the capture.
    function takeKey(isDown: bool, usbCode: int) {
        if (!isSelect || !isDown || Scene.keyName(usbCode) === undefined)
            return
        if (activeFocus && Scene.isEnterKey(usbCode))
            return
        isSelect = false
        keycodeUSB = usbCode
        keyInput.inputComplete(usbCode)
    }

    implicitWidth: 65
    isLit: isDragOver
    shownText: isSelect ? armedText : keyName === undefined ? emptyText : keyName
    label.font.family: "Arial"
    label.font.pixelSize: 10
    label.font.bold: false
    label.minimumPixelSize: 8

    onClicked: isSelect = !isSelect

    // A hidden or disabled field takes no keys.
    Connections {
        target: Scene
        enabled: keyInput.isSelect && keyInput.visible && keyInput.enabled
        function onMsg_KB(isDown: bool, usbCode: int) {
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
    Accessible.name: shownText
    Accessible.description: Scene.text(164)
    Accessible.onPressAction: isSelect = !isSelect

    FocusRing {}
}
