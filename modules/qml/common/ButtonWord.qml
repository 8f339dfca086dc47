import QtQuick
import modules.qml

// The word beside a picture button: it is part of the button. Under the pointer both
// light up, and a click on the word clicks the button.
SceneText {
    id: word

    property Button_2state button: null
    // The word's colour while the pointer is elsewhere; under it, the highlight colour
    // (a word already in that colour is underlined instead).
    property color restColor: Scene.globalSetting_color_enable

    color: area.containsMouse && enabled ? Scene.globalSetting_color : restColor
    font.underline: area.containsMouse && enabled && restColor === Scene.globalSetting_color
    enabled: button !== null && Scene.isEnabled(button)

    Binding {
        target: word.button
        property: "highlighted"
        value: area.containsMouse
        when: word.button !== null
    }

    Binding {
        target: word.button
        property: "accessibleName"
        value: word.text
        when: word.button !== null
    }

    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -3
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: word.button.click()
    }
}
