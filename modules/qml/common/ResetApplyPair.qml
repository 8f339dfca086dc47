import QtQuick
import modules.qml

// A page's reset and apply buttons with their words, on the two-button frame. The item
// keeps the frame picture's size for the page's layout; the frame drawn widens to the
// left until both words stand whole at the scene's text size (ZURÜCKSETZEN, ÜBERNEHMEN),
// each in its own half.
Item {
    id: pair

    signal resetClicked
    signal applyClicked

    readonly property int margin: 5
    readonly property int wordGap: 5
    // A word too long even for the widest frame shrinks, down to this size, then elides.
    readonly property int smallestPixelSize: 8
    readonly property int widestFrame: 320
    // What one half needs: its button, the gap and its word at full size.
    readonly property real halfNeeded: 2 * margin + reset.width + wordGap
                                       + Math.max(resetMeasure.advanceWidth, applyMeasure.advanceWidth)

    implicitWidth: picture.implicitWidth
    implicitHeight: picture.implicitHeight

    // Only read for its size: the frame picture as shipped.
    Image {
        id: picture
        visible: false
        source: Scene.sourceFram2btn
    }

    TextMetrics {
        id: resetMeasure
        font: resetWord.font
        text: resetWord.text
    }

    TextMetrics {
        id: applyMeasure
        font: applyWord.font
        text: applyWord.text
    }

    // Stretched without smoothing so the picture's middle divider stays a sharp line; it
    // stays in the middle because the stretch is symmetric.
    BorderImage {
        id: frame
        objectName: "pairFrame"
        anchors.right: parent.right
        height: parent.height
        width: Math.min(pair.widestFrame, Math.max(pair.width, Math.ceil(2 * pair.halfNeeded)))
        source: Scene.sourceFram2btn
        border { left: 6; right: 6; top: 6; bottom: 6 }
        smooth: false

        Button_2state {
            id: reset
            objectName: "resetButton"
            x: pair.margin
            y: pair.margin
            source0: Scene.sourceReset0
            source1: Scene.sourceReset1
            onClicked: pair.resetClicked()
        }

        ButtonWord {
            id: resetWord
            objectName: "resetWord"
            button: reset
            anchors.left: reset.right
            anchors.leftMargin: pair.wordGap
            anchors.verticalCenter: reset.verticalCenter
            width: apply.x - x - pair.margin
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: pair.smallestPixelSize
            elide: Text.ElideRight // the last resort of a word longer still
            text: Scene.text(77)
        }

        Button_2state {
            id: apply
            objectName: "applyButton"
            x: frame.width / 2 + pair.margin
            y: pair.margin
            source0: Scene.sourceApply0
            source1: Scene.sourceApply1
            onClicked: pair.applyClicked()
        }

        ButtonWord {
            id: applyWord
            objectName: "applyWord"
            button: apply
            anchors.left: apply.right
            anchors.leftMargin: pair.wordGap
            anchors.verticalCenter: apply.verticalCenter
            width: frame.width - x - pair.margin
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: pair.smallestPixelSize
            elide: Text.ElideRight // the last resort of a word longer still
            text: Scene.text(107)
        }
    }
}
