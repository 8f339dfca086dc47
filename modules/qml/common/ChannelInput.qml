import QtQuick
import modules.qml

// One colour channel: its letter and a field that accepts 0 to 255 only, taken when it
// loses focus or when its owner asks (take(): a click on a button does not take the focus
// from the field).
Row {
    id: channel

    property string name
    property int value

    signal taken(int value)

    function take() {
        const v = parseInt(field.text, 10)
        if (!isNaN(v) && v !== channel.value)
            channel.taken(v)
        field.text = Qt.binding(() => String(channel.value))
    }

    SceneText {
        anchors.verticalCenter: parent.verticalCenter
        text: channel.name
    }

    Picture {
        source: Scene.sourceInputValue

        TextInput {
            id: field
            objectName: "field"
            anchors.fill: parent
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            text: String(channel.value)
            maximumLength: 3
            validator: RegularExpressionValidator { regularExpression: new RegExp("^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?$") }
            selectByMouse: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: channel.name
            font.family: Scene.globalSetting_fontFamily
            font.pixelSize: Scene.globalSetting_size
            font.bold: true
            color: Scene.globalSetting_color_enable
            Keys.onReturnPressed: focus = false
            Keys.onEnterPressed: focus = false
            onActiveFocusChanged: {
                if (!activeFocus)
                    channel.take()
            }
        }

        FocusRing {
            focusedItem: field
        }
    }
}
