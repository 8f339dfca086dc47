pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// A right-click menu of 45 x 20 word cells (entries: a ListModel with `label`) for one
// row of its owner. It fades in where openAt puts it; a chosen cell fades it out and then
// emits chosen(entry, row). A press anywhere else while it is open closes it as CANCEL
// does and still reaches what lies under it. A fade-out cut short, by any press or a new
// opening, ends at once and still emits the choice: a chosen action is never dropped.
// An open menu has the keyboard focus: Up and Down move through its cells, Space or
// Enter chooses, Escape or Tab closes it; the focus then goes back where it was.
Column {
    id: menu

    property var entries: null
    // The cells are named this + their index, for finding them from outside.
    property string cellName: "contextEntry"
    // The owner's row the menu was opened for.
    property int row: -1
    readonly property bool closing: privateState.closing

    signal chosen(int entry, int row)

    // Words shrink to fit 45 px cells down to this size; a longer word widens the cells.
    readonly property int smallestPixelSize: 9
    readonly property int cellHeight: 20
    readonly property real cellWidth: {
        let widest = 0
        for (let i = 0; i < cells.count; ++i) {
            const cell = cells.itemAt(i)
            if (cell)
                widest = Math.max(widest, cell.labelWidth)
        }
        return Math.max(45, Math.ceil(widest * smallestPixelSize / Scene.globalSetting_size) + 6)
    }

    // Opens the menu for `forRow` with its right edge at rightX and its top at topY (in
    // the parent's coordinates), so wider cells grow away from the row.
    function openAt(forRow: int, rightX: real, topY: real): void {
        finishFade() // an earlier choice still fading out runs first
        row = forRow
        x = rightX - cellWidth
        y = topY
        privateState.keyRow = -1
        privateState.focusBefore = Window.activeFocusItem
        visible = true
        fadeIn.restart()
        menu.forceActiveFocus()
    }

    // A key pressed while the menu is open.
    function handleKey(event: var): void {
        var count = cells.count
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            var step = event.key === Qt.Key_Up ? -1 : 1
            privateState.keyRow = privateState.keyRow < 0 ? (step > 0 ? 0 : count - 1)
                                                          : (privateState.keyRow + step + count) % count
        } else if (Scene.isActivationKey(event.key)) {
            if (privateState.keyRow >= 0 && !closing)
                choose(privateState.keyRow)
        } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            if (!closing)
                dismiss()
        }
        event.accepted = true
    }

    function choose(entry: int): void {
        privateState.pendingEntry = entry
        privateState.closing = true
        fadeIn.stop()
        fadeOut.restart()
    }

    function dismiss() {
        choose(-1)
    }

    // The end of a fade-out, run to its end or cut short: the menu goes and the chosen
    // action runs.
    function finishFade() {
        if (!privateState.closing)
            return
        privateState.closing = false
        fadeOut.stop()
        opacity = 0
        visible = false
        var before = privateState.focusBefore
        privateState.focusBefore = null
        if (before && before.visible)
            before.forceActiveFocus()
        var entry = privateState.pendingEntry
        privateState.pendingEntry = -1
        if (entry >= 0)
            menu.chosen(entry, row)
    }

    visible: false
    opacity: 0
    z: 1
    Keys.onPressed: event => menu.handleKey(event)
    Accessible.role: Accessible.PopupMenu

    QtObject {
        id: privateState
        property bool closing: false
        property int pendingEntry: -1 // chosen; runs once the menu has faded out
        property int keyRow: -1 // the cell the keys have reached
        property Item focusBefore: null
    }

    // A press anywhere while the menu shows: one elsewhere closes it.
    OutsidePress {
        owner: menu
        enabled: menu.visible
        onPressedAt: onOwner => {
            if (menu.closing)
                menu.finishFade()
            else if (!onOwner)
                menu.dismiss()
        }
    }

    Repeater {
        id: cells
        model: menu.entries
        delegate: Rectangle {
            id: cell
            required property int index
            required property string label
            readonly property real labelWidth: cellText.implicitWidth
            objectName: menu.cellName + index
            Accessible.role: Accessible.MenuItem
            Accessible.name: label
            Accessible.onPressAction: menu.choose(cell.index)
            width: menu.cellWidth
            height: menu.cellHeight
            // Opaque, so nothing under the menu shows through its words.
            color: "#F2101318"
            border.width: 1
            border.color: Qt.rgba(Scene.globalSetting_color.r, Scene.globalSetting_color.g, Scene.globalSetting_color.b, 0.35)

            SceneText {
                id: cellText
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: menu.smallestPixelSize
                text: cell.label
                color: cellArea.containsMouse || privateState.keyRow === cell.index ? Scene.globalSetting_color
                                                                                   : Scene.globalSetting_color_enable
            }

            MouseArea {
                id: cellArea
                anchors.fill: parent
                hoverEnabled: true
                enabled: !menu.closing
                onClicked: menu.choose(cell.index)
            }
        }
    }

    NumberAnimation {
        id: fadeIn
        target: menu
        property: "opacity"
        from: 0
        to: 1
        easing.type: Easing.OutExpo
        duration: Scene.animation_speed * 1.5
    }

    NumberAnimation {
        id: fadeOut
        target: menu
        property: "opacity"
        to: 0
        duration: Scene.animation_speed
        onFinished: menu.finishFade()
    }
}
