import QtQuick
import modules.qml

// Check boxes of which exactly one is ticked, one per label, stacked. A click ticks its
// box (clicking the ticked one keeps it ticked) and emits chosen.
Column {
    id: group

    property var labels: []
    property int currentIndex: 0

    signal chosen(int index)

    spacing: 6

    Repeater {
        model: group.labels

        Checkbox {
            required property int index
            required property string modelData
            objectName: "check" + index
            chkStr: modelData
            isSelect: group.currentIndex === index
            onClicked: {
                group.currentIndex = index
                // The box toggled itself; the group decides what is ticked.
                isSelect = Qt.binding(() => group.currentIndex === index)
                group.chosen(index)
            }
        }
    }
}
