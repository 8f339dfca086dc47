pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// The drawn keyboard and its key table. getKey[k] is what sits at matrix position k: a
// Key_KeyDefine for a physical key, or a placeholder (matrix -1, code 0) at a position
// without one. A key pressed and moved is the dragged key; its picture follows the
// pointer (dragTopLeft, in the model's coordinates) until release emits dragKey.
// The drawn keyboard is one stop of the keyboard focus: the arrow keys select the nearest
// key that way (as a click on it does).
Item {
    id: keyTable

    property var getKey: []
    property int selectedMatrix: -1
    property Key_KeyDefine draggedKey: null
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
    function build(hwDef: var): void {
        var entries = []
        var keyCount = Math.max(0, Number(hwDef[0]) || 0)
        for (var i = 0; i < keyCount; ++i) {
            var at = keysStart + i * keyEntries
            if (at + keyEntries > hwDef.length)
                break
            var code = Number(hwDef[at + 5])
            entries.push({ x: Number(hwDef[at]), y: Number(hwDef[at + 1]), keyType: Number(hwDef[at + 2]),
                           name: String(hwDef[at + 3]), matrix: Number(hwDef[at + 4]), keyCode: code,
                           keyCode_Default: code })
        }
        keyRows.clear()
        keyRows.append(entries)

        var matrixCount = Math.max(0, Number(hwDef[1]) || 0)
        var table = []
        for (var k = 0; k < matrixCount; ++k)
            table.push({ matrix: -1, keyCode: 0, keyCode_Default: 0, name: "", keyType: 0 })
        for (var i = 0; i < keys.count; ++i) {
            var key = keys.itemAt(i)
            if (key.matrix >= 0 && key.matrix < matrixCount)
                table[key.matrix] = key
        }
        getKey = table
    }

    // The key nearest to `from` in the direction (dx, dy), one of the four axes; keys
    // far off the axis count as farther.
    function neighbour(from: Item, dx: int, dy: int): Item {
        var cx = from.x + from.width / 2
        var cy = from.y + from.height / 2
        var best = null
        var bestScore = Infinity
        for (var i = 0; i < keys.count; ++i) {
            var key = keys.itemAt(i)
            if (!key || key === from || !key.enabled)
                continue
            var ox = key.x + key.width / 2 - cx
            var oy = key.y + key.height / 2 - cy
            var along = ox * dx + oy * dy
            if (along <= 1)
                continue
            var across = Math.abs(ox * dy) + Math.abs(oy * dx)
            var score = along + 3 * across
            if (score < bestScore) {
                bestScore = score
                best = key
            }
        }
        return best
    }

    function moveSelection(dx: int, dy: int): void {
        var from = getKey[selectedMatrix]
        var to = from && from.matrix >= 0 ? neighbour(from, dx, dy) : keys.itemAt(0)
        if (to)
            keyTable.keyClicked(to)
    }

    readonly property Item selectedKey: {
        var key = getKey[selectedMatrix]
        return key && key.matrix >= 0 ? key : null
    }

    activeFocusOnTab: true
    Keys.onLeftPressed: moveSelection(-1, 0)
    Keys.onRightPressed: moveSelection(1, 0)
    Keys.onUpPressed: moveSelection(0, -1)
    Keys.onDownPressed: moveSelection(0, 1)
    Accessible.role: Accessible.List
    Accessible.name: Scene.text(162)
    Accessible.description: selectedKey ? selectedKey.Accessible.name : ""

    FocusRing {
        target: keyTable.selectedKey
        focusedItem: keyTable
    }

    // A point of `key` in the model's coordinates.
    function fromKey(key: Key_KeyDefine, at: point): point {
        return key.mapToItem(keyTable, at.x, at.y)
    }

    function startDrag(key: Key_KeyDefine, grab: point): void {
        draggedKey = key
        dragPoint = fromKey(key, grab)
        dragTopLeft = Qt.point(key.x, key.y)
    }

    function moveDrag(key: Key_KeyDefine, grab: point): void {
        var p = fromKey(key, grab)
        dragTopLeft = Qt.point(dragTopLeft.x + p.x - dragPoint.x, dragTopLeft.y + p.y - dragPoint.y)
        dragPoint = p
    }

    function endDrag(key: Key_KeyDefine, grab: point): void {
        var p = fromKey(key, grab)
        draggedKey = null
        keyTable.dragKey(key, p)
    }

    // One row per key of the hardware definition; each key starts with its row's values.
    ListModel { id: keyRows }

    Repeater {
        id: keys
        model: keyRows

        delegate: Key_KeyDefine {
            id: keyItem
            required x
            required y
            required keyType
            required name
            required matrix
            required keyCode
            required keyCode_Default

            objectName: "key" + matrix
            enabled: matrix !== keyTable.fixedMatrix
            isSelected: keyItem.matrix === keyTable.selectedMatrix
            onClicked: keyTable.keyClicked(keyItem)
            Accessible.role: Accessible.ListItem
            Accessible.name: legend === "" ? name : name + ": " + legend
            Accessible.selectable: true
            Accessible.selected: isSelected
            onDragStarted: at => keyTable.startDrag(keyItem, at)
            onDragMoved: at => keyTable.moveDrag(keyItem, at)
            onDragEnded: at => keyTable.endDrag(keyItem, at)
        }
    }
}
