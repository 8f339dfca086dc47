import QtQuick
import modules.qml

// Check boxes of which exactly one is ticked, one per label, stacked. A click ticks its
// box (clicking the ticked one keeps it ticked) and emits chosen.
Column {
    id: checkGroup

    property var labels: []
    property int currentIndex: 0

    signal chosen(int index)

    spacing: 6

    function tickedBy(box: var, index: int): void {
        box.isSelect = Qt.binding(() => checkGroup.currentIndex === index)
    }

    // A delegate sees only its own label; the group ticks and listens to each box.
    Repeater {
        model: checkGroup.labels

        delegate: Checkbox {
            required property int index
            required property string modelData
            objectName: "check" + index
            chkStr: modelData
        }

        onItemAdded: (index, item) => {
            checkGroup.tickedBy(item, index)
            item.clicked.connect(() => {
                checkGroup.currentIndex = index
                // The box toggled itself; the group decides what is ticked.
                checkGroup.tickedBy(item, index)
                checkGroup.chosen(index)
            })
        }
    }
}
