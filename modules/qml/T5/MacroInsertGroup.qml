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

    // The mouse buttons' words (string numbers), in the order of their codes from
    // mouseButtonBase.
    readonly property var buttonWords: [51, 52, 53, 119, 120]

    // A key event from the hooks, for the key capture field.
    function detectKeyboard(isDown: bool, usbCode: int): void {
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

    KeyInput_2 {
        id: keyField
        objectName: "keyField"
        y: group.fieldPitch
    }

    Button_2state {
        id: keyPlus
        objectName: "keyPlus"
        tip: Scene.text(128)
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
        tip: Scene.text(129)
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
        tip: Scene.text(130)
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
        mdItems: group.buttonWords.map(word => ({ textX: Scene.textWith(118, Scene.text(word)) }))
    }
}
