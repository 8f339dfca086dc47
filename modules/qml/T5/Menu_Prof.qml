pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// The profile menu: a row per keyboard profile, "P01" and on. A left click chooses a
// profile; a right click opens LOAD / SAVE / RESET / CANCEL for that row.
Item {
    id: menuProf
    property int currentIndex: 0
    signal indexChanged_btn(int index)
    // The shown profile's file was loaded or reset: the pages read it again.
    signal profileReplaced

    readonly property int rowWidth: 49
    readonly property int rowHeight: 26
    readonly property int maxRows: 10

    width: container.width
    height: container.height

    // Shows `maxProfile` rows.
    function initProfile(maxProfile) {
        rows.clear()
        for (let i = 0; i < maxProfile; ++i)
            rows.append({ label: profileLabel(i) })
    }

    function profileLabel(index) {
        return "P" + String(index + 1).padStart(2, "0")
    }

    function translateStrings() {
        contextEntries.setProperty(0, "label", Scene.text(84))
        contextEntries.setProperty(1, "label", Scene.text(85))
        contextEntries.setProperty(2, "label", Scene.text(77))
        contextEntries.setProperty(3, "label", Scene.text(78))
    }

    function leftClicked(index) {
        if (index === currentIndex)
            return
        currentIndex = index
        indexChanged_btn(index)
    }

    // The context menu's action for the remembered row, once the menu has faded out.
    function runContextAction(entry, row) {
        if (entry === 0) {
            Scene.view.loadProfile(row)
            if (row === currentIndex)
                profileReplaced()
        } else if (entry === 1) {
            Scene.view.saveProfile(row)
        } else if (entry === 2) {
            Scene.view.resetProfile(row)
            if (row === currentIndex)
                profileReplaced()
        }
    }

    Component.onCompleted: initProfile(4)

    ListModel { id: rows }

    Image {
        id: container
        source: Scene.sourceListPfContainer
    }

    ListView {
        id: list
        objectName: "profileList"
        x: 23
        y: 97
        width: menuProf.rowWidth
        height: menuProf.rowHeight * menuProf.maxRows
        interactive: false
        model: rows
        delegate: Image {
            id: row
            required property int index
            required property string label
            objectName: "profileRow" + index
            width: menuProf.rowWidth
            height: menuProf.rowHeight
            source: menuProf.currentIndex === index || rowArea.containsMouse ? Scene.sourceFW1 : Scene.sourceFW0

            Text {
                anchors.centerIn: parent
                text: row.label
                font.family: "Arial"
                font.pixelSize: Scene.globalSetting_size
                font.bold: true
                color: Scene.globalSetting_color
            }

            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton)
                        contextMenu.openAt(row.index, mouse.x, row.index * menuProf.rowHeight + mouse.y + 85)
                    else
                        menuProf.leftClicked(row.index)
                }
            }
        }
    }

    ListModel {
        id: contextEntries
        ListElement { label: "LOAD" }
        ListElement { label: "SAVE" }
        ListElement { label: "RESET" }
        ListElement { label: "CANCEL" }
    }

    // While the context menu is open, a press anywhere else in the window closes it (as
    // CANCEL does) and still reaches what lies under it.
    MouseArea {
        id: outsidePress
        objectName: "profileMenuOutside"
        parent: menuProf.Window.contentItem
        anchors.fill: parent
        z: 10000
        enabled: contextMenu.visible && !contextMenu.closing
        acceptedButtons: Qt.AllButtons
        onPressed: (mouse) => {
            const inMenu = mapToItem(contextMenu, mouse.x, mouse.y)
            if (!contextMenu.contains(inMenu))
                contextMenu.dismiss()
            mouse.accepted = false
        }
    }

    Column {
        id: contextMenu
        objectName: "profileContextMenu"
        visible: false
        opacity: 0
        z: 1
        property int row: -1
        property bool closing: false
        property int pendingEntry: -1 // chosen; runs once the menu has faded out
        // Words shrink to fit 45 px cells down to this size; a longer word widens the cells.
        readonly property int smallestPixelSize: 9
        readonly property real cellWidth: {
            let widest = 0
            for (let i = 0; i < cells.count; ++i) {
                const cell = cells.itemAt(i)
                if (cell)
                    widest = Math.max(widest, cell.labelWidth)
            }
            return Math.max(45, Math.ceil(widest * smallestPixelSize / Scene.globalSetting_size) + 6)
        }

        // The menu's right edge is at the pointer (45 px cells start 45 px to its left), so
        // wider cells never reach over the profile rows.
        function openAt(row, pointerX, menuY) {
            finishFade() // an earlier choice still fading out runs first
            contextMenu.row = row
            x = pointerX - cellWidth
            y = menuY
            visible = true
            fadeIn.restart()
        }

        function choose(entry) {
            pendingEntry = entry
            closing = true
            fadeIn.stop()
            fadeOut.restart()
        }

        function dismiss() {
            choose(-1)
        }

        // The end of a fade-out, run to its end or cut short: the menu goes and the
        // chosen action runs, never dropped.
        function finishFade() {
            if (!closing)
                return
            closing = false
            fadeOut.stop()
            opacity = 0
            visible = false
            const entry = pendingEntry
            pendingEntry = -1
            if (entry >= 0)
                menuProf.runContextAction(entry, row)
        }

        Repeater {
            id: cells
            model: contextEntries
            delegate: Rectangle {
                id: cell
                required property int index
                required property string label
                readonly property real labelWidth: cellText.implicitWidth
                objectName: "contextEntry" + index
                width: contextMenu.cellWidth
                height: 20
                color: "#20000000"

                SceneText {
                    id: cellText
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // Longer words shrink to the cell's width, down to smallestPixelSize.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: contextMenu.smallestPixelSize
                    text: cell.label
                    color: cellArea.containsMouse ? Scene.globalSetting_color : Scene.globalSetting_color_enable
                }

                MouseArea {
                    id: cellArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: contextMenu.choose(cell.index)
                }
            }
        }

        NumberAnimation {
            id: fadeIn
            target: contextMenu
            property: "opacity"
            from: 0
            to: 1
            easing.type: Easing.OutExpo
            duration: Scene.animation_speed * 1.5
        }

        NumberAnimation {
            id: fadeOut
            target: contextMenu
            property: "opacity"
            to: 0
            duration: Scene.animation_speed
            onFinished: contextMenu.finishFade()
        }
    }
}
