import QtQuick
import modules.qml
import "macrosteps.js" as MacroSteps

// The controls that insert steps: a mouse button (top), a captured key (middle) and a
// delay (bottom), each with its "+" at its right. They insert only while a macro is
// chosen (canInsert); the page decides where the rows go.
Item {
    id: group

    property bool canInsert: false

    // Rows to insert, in their order (a key: Down, then Up).
    signal rowsInserted(var rows)

    readonly property int fieldPitch: 22 // the fields overlap by a pixel
    readonly property int plusGap: 5
    readonly property int mouseButtonBase: 0xF0

    // A key event from the hooks, for the key capture field.
    function detectKeyboard(isDown, usbCode) {
        keyField.detectKeyboard(isDown, usbCode)
    }

    function insertKey() {
        const name = Scene.keyName(keyField.keycodeUSB)
        if (name !== undefined)
            group.rowsInserted(MacroSteps.keyStrokeRows(name))
    }

    function insertMouseButton() {
        const index = mouseList.getCurIndex()
        const name = Scene.keyCodeString ? Scene.keyCodeString.mousecodeTostr(mouseButtonBase + index) : undefined
        if (name !== undefined)
            group.rowsInserted(MacroSteps.keyStrokeRows(name))
    }

    function insertDelay() {
        delayField.applyInput()
        group.rowsInserted([{ textX: String(delayField.value), textR: MacroSteps.delayTag }])
    }

    width: keyField.width + plusGap + keyPlus.width
    height: 2 * fieldPitch + delayField.height

    ListModel {
        id: mouseButtons
        ListElement { textX: "MOUSE【 LEFT 】" }
        ListElement { textX: "MOUSE【 RIGHT 】" }
        ListElement { textX: "MOUSE【 MIDDLE 】" }
        ListElement { textX: "MOUSE【 BACKWARD 】" }
        ListElement { textX: "MOUSE【 FORWARD 】" }
    }

    KeyInput_2 {
        id: keyField
        objectName: "keyField"
        y: group.fieldPitch
    }

    Button_2state {
        id: keyPlus
        objectName: "keyPlus"
        tip: "Add the key: pressed, then released"
        x: keyField.width + group.plusGap
        y: keyField.y + 1
        width: 21
        height: 21
        enabled: group.canInsert && keyField.keycodeUSB >= 0
        source0: Scene.sourceAdd0
        source1: Scene.sourceAdd1
        onClicked: group.insertKey()
    }

    MacroDelayField {
        id: delayField
        objectName: "delayField"
        y: 2 * group.fieldPitch
    }

    Button_2state {
        objectName: "delayPlus"
        tip: "Add the delay"
        x: keyPlus.x
        y: delayField.y + 1
        width: 21
        height: 21
        enabled: group.canInsert
        source0: Scene.sourceAdd0
        source1: Scene.sourceAdd1
        onClicked: group.insertDelay()
    }

    Button_2state {
        objectName: "mousePlus"
        tip: "Add the mouse button: pressed, then released"
        x: keyPlus.x
        y: 1
        width: 21
        height: 21
        enabled: group.canInsert && mouseList.getCurIndex() >= 0
        source0: Scene.sourceAdd0
        source1: Scene.sourceAdd1
        onClicked: group.insertMouseButton()
    }

    // Last, so that its open list lies over the fields below it.
    DropdownList {
        id: mouseList
        objectName: "mouseList"
        width: keyField.width
        mdItems: mouseButtons
    }
}
