import QtQuick
import modules.qml

// A row of colour swatches with the bar above the current one, and optionally the loop
// box after them (index colorSet.length, "all colours in turn"). A click on a swatch or on
// the loop box makes it current and emits swatchClicked. The lighting pages' colour
// index and the global settings' text colours are such rows.
Item {
    id: row

    // The colours as [red, green, blue], 0-255 each.
    property var colorSet: []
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

    function choose(index) {
        currentIndex = index
        row.swatchClicked(index)
    }

    implicitWidth: colorSet.length * pitch - spacing + (hasLoop ? loopGap + loopBox.implicitWidth : 0)
    implicitHeight: swatchHeight + bar.implicitHeight

    Repeater {
        model: row.colorSet.length

        Rectangle {
            required property int index
            objectName: "swatch" + index
            x: index * row.pitch
            y: bar.implicitHeight
            width: row.swatchWidth
            height: row.swatchHeight
            color: {
                const c = row.colorSet[index] || [0, 0, 0]
                return Qt.rgba(c[0] / 255, c[1] / 255, c[2] / 255, 1)
            }

            MouseArea {
                anchors.fill: parent
                onClicked: row.choose(parent.index)
            }
        }
    }

    // The bar above the current swatch; none while the loop box is current.
    Image {
        id: bar
        x: row.currentIndex * row.pitch
        visible: row.currentIndex >= 0 && row.currentIndex < row.colorSet.length
        source: Scene.sourcePaletteIndex
    }

    Checkbox {
        id: loopBox
        objectName: "loopBox"
        visible: row.hasLoop
        x: row.colorSet.length * row.pitch - row.spacing + row.loopGap
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: bar.implicitHeight / 2
        chkStr: row.loopText
        isSelect: row.currentIndex === row.loopIndex
        onClicked: {
            // Clicking the ticked box keeps it ticked.
            isSelect = Qt.binding(() => row.currentIndex === row.loopIndex)
            row.choose(row.loopIndex)
        }
    }
}
