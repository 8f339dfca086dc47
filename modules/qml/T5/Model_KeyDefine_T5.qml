pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// The drawn keyboard and its key table. getKey[k] is what sits at matrix position k: a
// Key_KeyDefine for a physical key, or a placeholder (matrix -1, code 0) at a position
// without one. A key pressed and moved is the dragged key; its picture follows the
// pointer (dragTopLeft, in the model's coordinates) until release emits dragKey.
Item {
    id: keyTable

    property var getKey: []
    property int selectedMatrix: -1
    property var draggedKey: null
    property point dragTopLeft: Qt.point(0, 0)
    // Where the pointer is during a drag, in the model's coordinates.
    property point dragPoint: Qt.point(0, 0)

    signal keyClicked(var key)
    signal dragKey(var key, point at)

    // The hardware definition list: key count, matrix count, then per key x, y, key type,
    // name, matrix position and default code.
    readonly property int keysStart: 2
    readonly property int keyEntries: 6
    // The Fn key: it selects the keyboard's second layer and is never reassigned.
    readonly property int fixedMatrix: 89

    // Builds the picture and the table from the hardware definition list.
    function build(hwDef) {
        const entries = []
        const keyCount = Math.max(0, Number(hwDef[0]) || 0)
        for (let i = 0; i < keyCount; ++i) {
            const at = keysStart + i * keyEntries
            if (at + keyEntries > hwDef.length)
                break
            const code = Number(hwDef[at + 5])
            entries.push({ x: Number(hwDef[at]), y: Number(hwDef[at + 1]), keyType: Number(hwDef[at + 2]),
                           name: String(hwDef[at + 3]), matrix: Number(hwDef[at + 4]), keyCode: code })
        }
        keys.model = entries

        const matrixCount = Math.max(0, Number(hwDef[1]) || 0)
        const table = []
        for (let k = 0; k < matrixCount; ++k)
            table.push({ matrix: -1, keyCode: 0, keyCode_Default: 0, name: "", keyType: 0 })
        for (let i = 0; i < keys.count; ++i) {
            const key = keys.itemAt(i)
            if (key.matrix >= 0 && key.matrix < matrixCount)
                table[key.matrix] = key
        }
        getKey = table
    }

    function startDrag(key, grab) {
        draggedKey = key
        dragPoint = key.mapToItem(keyTable, grab.x, grab.y)
        dragTopLeft = Qt.point(key.x, key.y)
    }

    function moveDrag(key, grab) {
        const p = key.mapToItem(keyTable, grab.x, grab.y)
        dragTopLeft = Qt.point(dragTopLeft.x + p.x - dragPoint.x, dragTopLeft.y + p.y - dragPoint.y)
        dragPoint = p
    }

    function endDrag(key, grab) {
        const p = key.mapToItem(keyTable, grab.x, grab.y)
        draggedKey = null
        keyTable.dragKey(key, p)
    }

    Repeater {
        id: keys

        delegate: Key_KeyDefine {
            id: keyItem
            required property var modelData

            objectName: "key" + modelData.matrix
            x: modelData.x
            y: modelData.y
            keyType: modelData.keyType
            name: modelData.name
            matrix: modelData.matrix
            keyCode: modelData.keyCode
            keyCode_Default: modelData.keyCode
            enabled: modelData.matrix !== keyTable.fixedMatrix
            isSelected: keyItem.matrix === keyTable.selectedMatrix
            onClicked: keyTable.keyClicked(keyItem)
            onDragStarted: at => keyTable.startDrag(keyItem, at)
            onDragMoved: at => keyTable.moveDrag(keyItem, at)
            onDragEnded: at => keyTable.endDrag(keyItem, at)
        }
    }
}
