pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// A row of colour swatches with the bar above the current one, and optionally the loop
// box after them (index colorSet.length, "all colours in turn"). A click on a swatch or on
// the loop box makes it current and emits swatchClicked. The lighting pages' colour
// index and the global settings' text colours are such rows. With the keyboard focus,
// Left and Right choose the swatch (or loop box) beside the current one.
Item {
    id: swatchRow

    // The colours as [red, green, blue], 0-255 each.
    property list<var> colorSet: []
    property int currentIndex: 0
    property bool hasLoop: false
    property string loopText: ""

    signal swatchClicked(int index)

    readonly property int swatchWidth: 19
    readonly property int swatchHeight: 31
    readonly property int spacing: 2
    readonly property int pitch: swatchWidth + spacing
    readonly property int loopIndex: colorSet.length
    readonly property int loopGap: 8

    // Where each swatch of `set` lies.
    function swatches(set: var): var {
        return set.map((c, k) => Qt.rect(k * pitch, bar.implicitHeight, swatchWidth, swatchHeight))
    }

    // The colour of swatch k.
    function colourOf(k: int): color {
        var c = colorSet[k]
        return Qt.rgba(c[0] / 255, c[1] / 255, c[2] / 255, 1)
    }

    function choose(index: int): void {
        currentIndex = index
        swatchRow.swatchClicked(index)
    }

    // Chooses the swatch `by` places from the current one; the loop box counts as the last.
    function step(by: int): void {
        const last = hasLoop ? loopIndex : colorSet.length - 1
        const index = Math.max(0, Math.min(last, currentIndex + by))
        if (index !== currentIndex)
            choose(index)
    }

    activeFocusOnTab: true
    Keys.onLeftPressed: step(-1)
    Keys.onRightPressed: step(1)
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.description: currentIndex === loopIndex ? loopText : Scene.textWith(166, currentIndex + 1)
    // What a screen reader calls it (the label beside it).
    property string accessibleName: ""

    FocusRing {}

    implicitWidth: colorSet.length * pitch - spacing + (hasLoop ? loopGap + loopBox.implicitWidth : 0)
    implicitHeight: swatchHeight + bar.implicitHeight

    // A delegate sees only its own swatch; clicks are taken by swatchArea.
    Repeater {
        model: swatchRow.swatches(swatchRow.colorSet)

        delegate: Rectangle {
            required property int index
            required property rect modelData
            objectName: "swatch" + index
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            color: swatchRow.colourOf(index)
        }
    }

    MouseArea {
        id: swatchArea
        y: bar.implicitHeight
        width: swatchRow.colorSet.length * swatchRow.pitch
        height: swatchRow.swatchHeight
        hoverEnabled: true
        // The swatch under x, or -1 in a gap between two.
        function swatchAt(x: real): int {
            const k = Math.floor(x / swatchRow.pitch)
            return x - k * swatchRow.pitch < swatchRow.swatchWidth ? k : -1
        }
        readonly property int hovered: containsMouse ? swatchAt(mouseX) : -1
        onClicked: mouse => {
            const k = swatchAt(mouse.x)
            if (k >= 0)
                swatchRow.choose(k)
        }
    }

    Tip {
        objectName: "swatchTip"
        target: swatchArea
        readonly property var colour: swatchRow.colorSet[swatchArea.hovered]
        text: colour ? Scene.textWith(161, swatchArea.hovered + 1, colour[0], colour[1], colour[2]) : ""
        shown: swatchArea.hovered >= 0
    }

    // The bar above the current swatch; none while the loop box is current.
    Picture {
        id: bar
        x: swatchRow.currentIndex * swatchRow.pitch
        visible: swatchRow.currentIndex >= 0 && swatchRow.currentIndex < swatchRow.colorSet.length
        source: Scene.sourcePaletteIndex
    }

    Checkbox {
        id: loopBox
        objectName: "loopBox"
        visible: swatchRow.hasLoop
        x: swatchRow.colorSet.length * swatchRow.pitch - swatchRow.spacing + swatchRow.loopGap
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: bar.implicitHeight / 2
        chkStr: swatchRow.loopText
        isSelect: swatchRow.currentIndex === swatchRow.loopIndex
        onClicked: {
            // Clicking the ticked box keeps it ticked.
            isSelect = Qt.binding(() => swatchRow.currentIndex === swatchRow.loopIndex)
            swatchRow.choose(swatchRow.loopIndex)
        }
    }
}
