import QtQuick
import modules.qml

// A page's reset and apply buttons with their words, on the two-button frame.
Image {
    id: pair

    signal resetClicked
    signal applyClicked

    readonly property int margin: 5
    readonly property int wordGap: 5
    // A long word (ZURÜCKSETZEN) shrinks to its half of the frame, down to this size.
    readonly property int smallestPixelSize: 8

    source: Scene.sourceFram2btn

    Button_2state {
        id: reset
        objectName: "resetButton"
        x: pair.margin
        y: pair.margin
        source0: Scene.sourceReset0
        source1: Scene.sourceReset1
        onClicked: pair.resetClicked()
    }

    SceneText {
        objectName: "resetWord"
        anchors.left: reset.right
        anchors.leftMargin: pair.wordGap
        anchors.verticalCenter: reset.verticalCenter
        width: apply.x - x - pair.margin
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: pair.smallestPixelSize
        elide: Text.ElideRight // the last resort of a word longer still
        text: Scene.text(77)
        color: Scene.globalSetting_color_enable
    }

    Button_2state {
        id: apply
        objectName: "applyButton"
        x: pair.width / 2 + pair.margin
        y: pair.margin
        source0: Scene.sourceApply0
        source1: Scene.sourceApply1
        onClicked: pair.applyClicked()
    }

    SceneText {
        objectName: "applyWord"
        anchors.left: apply.right
        anchors.leftMargin: pair.wordGap
        anchors.verticalCenter: apply.verticalCenter
        width: pair.width - x - pair.margin
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: pair.smallestPixelSize
        elide: Text.ElideRight // the last resort of a word longer still
        text: Scene.text(107)
        color: Scene.globalSetting_color_enable
    }
}
