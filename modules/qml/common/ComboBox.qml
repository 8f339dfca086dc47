import QtQuick
import modules.qml

// A combination field: collects up to three pressed keys (the hooks' key-downs) and shows
// their names joined by "+". A click starts a new capture (emits clearKey); so does
// clear() from the owner, without the signal. The confirm picture at the right ends it
// and emits inputComplete with the three codes; from then on, as for a combination
// shown with setKeycodeUSB, keys pressed are not taken until a new capture starts.
// From the keyboard, Enter on the focused field starts a capture and, capturing, confirms
// it; Enter is then never taken as a key (its press reaches the hooks too), and while
// capturing the field keeps every other key to itself, so Tab can be part of it.
Rectangle {
    id: combo

    property int keyCount: 0
    property int keycodeUSB0: 0
    property int keycodeUSB1: 0
    property int keycodeUSB2: 0
    property string text: "【 " + Scene.text(154) + " 】" // the prompt until a capture starts
    readonly property bool isCapturing: privateState.isCapturing

    signal clearKey
    signal inputComplete(int keycode0, int keycode1, int keycode2)

    readonly property int maxKeys: 3
    readonly property int textMargin: 5
    readonly property int confirmX: 150
    readonly property string separator: "+"

    // The text for a combination: all three names, or the first two when only the third
    // has none; otherwise `current` stays.
    function comboText(name0: var, name1: var, name2: var, current: string): string {
        if (name0 === undefined || name1 === undefined)
            return current
        return name2 === undefined ? name0 + separator + name1
                                   : name0 + separator + name1 + separator + name2
    }

    function setCode(slot: int, code: int): void {
        if (slot === 0)
            keycodeUSB0 = code
        else if (slot === 1)
            keycodeUSB1 = code
        else
            keycodeUSB2 = code
    }

    // A key event from the hooks: a named key-down is taken while fewer than three are held.
    function recordKey(isDown: bool, usbCode: int): void {
        if (!privateState.isListening || !isDown || keyCount >= maxKeys)
            return
        if (activeFocus && Scene.isEnterKey(usbCode))
            return
        const name = Scene.keyName(usbCode)
        if (name === undefined)
            return
        setCode(keyCount, usbCode)
        text = keyCount === 0 ? "" + name : text + separator + name
        keyCount += 1
    }

    // Empties the field: the prompt, no codes, and room for three new keys. Every capture
    // starts here, so no key count is left from an earlier one.
    function clear() {
        text = "【 " + Scene.text(49) + " 】"
        keycodeUSB0 = 0
        keycodeUSB1 = 0
        keycodeUSB2 = 0
        keyCount = 0
        privateState.isCapturing = false
        privateState.isListening = true
    }

    function startCapture() {
        clear()
        privateState.isCapturing = true
        combo.clearKey()
    }

    function confirm() {
        privateState.isCapturing = false
        privateState.isListening = false
        combo.inputComplete(keycodeUSB0, keycodeUSB1, keycodeUSB2)
    }

    // Shows an existing combination. It counts as complete: new keys need a click first.
    function setKeycodeUSB(keycode0: var, keycode1: var, keycode2: var): void {
        keycodeUSB0 = +keycode0 || 0
        keycodeUSB1 = +keycode1 || 0
        keycodeUSB2 = +keycode2 || 0
        keyCount = maxKeys
        privateState.isCapturing = false
        privateState.isListening = false
        text = comboText(Scene.keyName(keycodeUSB0), Scene.keyName(keycodeUSB1), Scene.keyName(keycodeUSB2), text)
    }

    implicitWidth: 180
    implicitHeight: 23
    color: "black"
    border.width: 1
    border.color: fieldArea.containsMouse || confirmArea.containsMouse || privateState.isCapturing
                  ? Scene.globalSetting_color : Scene.globalSetting_color_enable

    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (privateState.isCapturing)
                confirm()
            else
                startCapture()
            event.accepted = true
        } else {
            event.accepted = privateState.isCapturing
        }
    }
    Accessible.role: Accessible.EditableText
    Accessible.name: Scene.text(49)
    Accessible.description: text
    Accessible.onPressAction: privateState.isCapturing ? confirm() : startCapture()

    FocusRing {}

    QtObject {
        id: privateState
        property bool isCapturing: false
        property bool isListening: true // takes keys: from a clear or a click to a confirm
    }

    // A hidden or disabled field takes no keys.
    Connections {
        target: Scene
        enabled: combo.visible && combo.enabled
        function onMsg_KB(isDown: bool, usbCode: int) {
            combo.recordKey(isDown, usbCode)
        }
    }

    Text {
        x: combo.textMargin
        width: combo.confirmX - 2 * combo.textMargin
        anchors.verticalCenter: parent.verticalCenter
        text: combo.text
        elide: Text.ElideRight
        font.family: "Arial"
        font.pixelSize: 10
        // Long names shrink a little before they are cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        color: privateState.isCapturing ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    MouseArea {
        id: fieldArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: combo.startCapture()
    }

    Picture {
        id: confirmButton
        objectName: "confirmButton"
        x: combo.confirmX
        anchors.verticalCenter: parent.verticalCenter
        source: confirmArea.containsMouse ? Scene.sourceApply1 : Scene.sourceApply0

        MouseArea {
            id: confirmArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: combo.confirm()
        }

        Tip {
            objectName: "tip"
            target: confirmButton
            text: Scene.text(156)
            shown: confirmArea.containsMouse
        }
    }
}
