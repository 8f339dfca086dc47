import QtQuick
import modules.qml
import "macrosteps.js" as MacroSteps

// "DELAY【 ms 】ms" (string 124, the input in place of its "%1"): a delay in milliseconds,
// 1000 at start. The input takes whole numbers up to 65535 (5 digits); Return makes it the
// value, raised to at least 10.
Rectangle {
    id: field

    property int value: MacroSteps.defaultDelay
    // The words before and after the input: string 124 around its "%1".
    readonly property var words: Scene.textWith(124, "%1").split("%1")

    // Takes what was typed but not yet confirmed with Return; an empty input keeps the value.
    function applyInput() {
        if (input.text !== "")
            value = +MacroSteps.delayOf(input.text)
        input.text = String(value)
    }

    implicitWidth: 151
    implicitHeight: 23
    color: "black"
    border.width: 1
    border.color: input.activeFocus ? Scene.globalSetting_color : Scene.globalSetting_color_enable

    Row {
        anchors.centerIn: parent

        SceneText {
            objectName: "wordsBefore"
            text: field.words[0]
            color: Scene.globalSetting_color_enable
        }

        TextInput {
            id: input
            objectName: "delayInput"
            width: Math.max(contentWidth, 10)
            text: String(field.value)
            maximumLength: 5
            // Whole numbers 0 ... 65535 only, also while typing (an IntValidator lets a
            // number above its top stand as unfinished input).
            validator: RegularExpressionValidator {
                regularExpression: new RegExp("\\d{0,4}|[0-5]\\d{4}|6[0-4]\\d{3}|65[0-4]\\d{2}|655[0-2]\\d|6553[0-5]")
            }
            font.family: Scene.globalSetting_fontFamily
            font.pixelSize: Scene.globalSetting_size
            font.bold: true
            color: Scene.globalSetting_color
            selectByMouse: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: Scene.text(163)
            onAccepted: field.applyInput()
        }

        SceneText {
            objectName: "wordsAfter"
            text: field.words.slice(1).join("")
            color: Scene.globalSetting_color_enable
        }
    }

    FocusRing {
        focusedItem: input
    }
}
