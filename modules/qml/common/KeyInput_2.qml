import QtQuick
import modules.qml

// A key capture field: "KEY【 PRESS ANY 】" while empty, "KEY 【 name 】" when set (strings
// 122 and 123).
// A click empties it and arms or disarms it (isSelect); while armed, the next key event
// passed to detectKeyboard ends the capture and sets the field to that key when it has
// a name, else leaves it empty, and emits inputComplete with the field's new code.
KeyField {
    id: keyInput

    readonly property string emptyText: Scene.text(122)

    // Shows `keycode`; a code without a name empties the field.
    function setKeycodeUSB(keycode: var) {
        holdKey(keycode)
    }

    // A key event from the hooks (press or release); taken only while armed.
    function detectKeyboard(isDown: bool, usbCode: int) {
        if (!isSelect)
            return
        isSelect = false
        holdKey(usbCode)
        keyInput.inputComplete(keycodeUSB)
    }

    implicitWidth: 151
    shownText: keyName === undefined ? emptyText : Scene.textWith(123, keyName)
    label.minimumPixelSize: 9

    onClicked: {
        keycodeUSB = -1
        isSelect = !isSelect
    }
}
