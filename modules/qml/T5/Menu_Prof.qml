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
    function initProfile(maxProfile: int): void {
        rows.clear()
        for (var i = 0; i < maxProfile; ++i)
            rows.append({ label: profileLabel(i) })
    }

    function profileLabel(index: int): string {
        return "P" + String(index + 1).padStart(2, "0")
    }

    function translateStrings() {
        contextEntries.setProperty(0, "label", Scene.text(84))
        contextEntries.setProperty(1, "label", Scene.text(85))
        contextEntries.setProperty(2, "label", Scene.text(77))
        contextEntries.setProperty(3, "label", Scene.text(78))
    }

    function leftClicked(index: int): void {
        if (index === currentIndex)
            return
        currentIndex = index
        indexChanged_btn(index)
    }

    // The context menu's action for the remembered row, once the menu has faded out.
    function runContextAction(entry: int, row: int): void {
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

    Picture {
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
        delegate: Picture {
            id: row
            required property int index
            required property string label
            objectName: "profileRow" + index
            width: menuProf.rowWidth
            height: menuProf.rowHeight
            source: menuProf.currentIndex === index || rowArea.containsMouse || activeFocus ? Scene.sourceFW1 : Scene.sourceFW0

            // From the keyboard: Space or Enter switches, the menu key or Shift+F10 opens
            // the row's menu.
            activeFocusOnTab: true
            Keys.onPressed: event => {
                if (Scene.isActivationKey(event.key)) {
                    menuProf.leftClicked(row.index)
                    event.accepted = true
                } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    contextMenu.openAt(row.index, row.width, row.index * menuProf.rowHeight + row.height / 2 + 85)
                    event.accepted = true
                }
            }
            Accessible.role: Accessible.RadioButton
            Accessible.name: row.label
            Accessible.description: Scene.textWith(165, row.index + 1)
            Accessible.checkable: true
            Accessible.checked: menuProf.currentIndex === row.index
            Accessible.onPressAction: menuProf.leftClicked(row.index)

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
                acceptedButtons: Qt.LeftButton + Qt.RightButton // both: the flags are distinct bits
                onClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton)
                        contextMenu.openAt(row.index, mouse.x, row.index * menuProf.rowHeight + mouse.y + 85)
                    else
                        menuProf.leftClicked(row.index)
                }
            }

            FocusRing {}

            Tip {
                objectName: "tip"
                target: row
                text: Scene.textWith(160, Scene.text(84), Scene.text(85), Scene.text(77))
                shown: rowArea.containsMouse && !contextMenu.visible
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

    ContextMenu {
        id: contextMenu
        objectName: "profileContextMenu"
        entries: contextEntries
        onChosen: (entry, row) => menuProf.runContextAction(entry, row)
    }
}
