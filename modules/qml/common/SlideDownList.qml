import QtQuick
import modules.qml

// What the list widgets share: a closed field showing the current item of mdItems (a
// ListModel or an array of items with textX) on the field picture `frameSource`; a click
// slides a FileList of all items down below it, and choosing one makes it current, emits
// listElementClicked and closes the list. aboutToOpen comes just before the list opens,
// while the owner can still change the items. An open list is opaque; Escape or a press
// elsewhere closes it. From the keyboard: Space, Enter or Down opens it, Up and Down move
// through the open list, Space or Enter chooses, Tab closes it and moves on.
Item {
    id: dropdown

    property var mdItems: []
    // The item current at start; -1 for none.
    property int defaultIndex: -1
    property url frameSource
    // What the list is for, shown while the pointer rests on the closed field.
    property string tip: ""
    // What a screen reader calls it: this, else its tip, else its current entry.
    property string accessibleName: ""
    readonly property bool isOpen: privateState.isOpen
    // The current item, for bindings (getCurIndex() for calls); -1 for none.
    readonly property int currentIndex: privateState.curIndex

    signal listElementClicked(int index)
    signal aboutToOpen
    signal listOpened
    signal listClosed

    readonly property int maxRows: 9
    readonly property int textMargin: 5
    // The right part of the field picture, with its mark, is not stretched.
    readonly property int markWidth: 23
    readonly property real slideFactor: 0.5

    // Makes item `index` current; -1 clears the choice, any other index outside the
    // list is ignored.
    function setCurIndex(index: int): void {
        if (index === -1 || list.itemAt(index) !== undefined)
            privateState.curIndex = index
    }

    function getCurIndex(): int {
        return privateState.curIndex
    }

    function showList() {
        if (privateState.isOpen)
            return
        dropdown.aboutToOpen()
        privateState.isOpen = true
        dropdown.forceActiveFocus() // for Escape
        slide.to = 1
        slide.restart()
        dropdown.listOpened()
    }

    function closeList() {
        if (!privateState.isOpen)
            return
        privateState.isOpen = false
        privateState.keyRow = -1
        slide.to = 0
        slide.restart()
    }

    // A key pressed while the field has the focus.
    function handleKey(event: var): void {
        const count = list.itemCount()
        if (!privateState.isOpen) {
            if (Scene.isActivationKey(event.key) || event.key === Qt.Key_Down) {
                showList()
                privateState.keyRow = privateState.curIndex
                event.accepted = true
            }
            return
        }
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            const step = event.key === Qt.Key_Up ? -1 : 1
            if (count > 0)
                privateState.keyRow = privateState.keyRow < 0 ? 0 : Math.max(0, Math.min(count - 1, privateState.keyRow + step))
            event.accepted = true
        } else if (Scene.isActivationKey(event.key)) {
            if (list.itemAt(privateState.keyRow) !== undefined)
                choose(privateState.keyRow)
            else
                closeList()
            event.accepted = true
        } else if (event.key === Qt.Key_Escape) {
            closeList()
            event.accepted = true
        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            closeList() // and the focus moves on
        }
    }

    function choose(index: int): void {
        setCurIndex(index)
        dropdown.listElementClicked(index)
        closeList()
    }

    // Height of the open list: its rows up to maxRows, one empty row for an empty list.
    function listHeight(count: int): real {
        return Math.max(1, Math.min(count, maxRows)) * list.rowHeight
    }

    implicitWidth: 151
    implicitHeight: 23
    // An open list lies above the controls beside it.
    z: privateState.isOpen || slide.running ? 1 : 0

    QtObject {
        id: privateState
        property int curIndex: dropdown.defaultIndex
        property bool isOpen: false
        // The row the keys have reached in the open list.
        property int keyRow: -1
        // 0 closed ... 1 open.
        property real reveal: 0
    }

    NumberAnimation {
        id: slide
        target: privateState
        property: "reveal"
        duration: Scene.animation_speed * dropdown.slideFactor
        easing.type: Easing.OutCubic
        onFinished: {
            if (!privateState.isOpen)
                dropdown.listClosed()
        }
    }

    BorderImage {
        anchors.fill: parent
        source: dropdown.frameSource
        border.left: 4
        border.top: 4
        border.bottom: 4
        border.right: dropdown.markWidth
    }

    SceneText {
        objectName: "fieldText"
        x: dropdown.textMargin
        width: parent.width - dropdown.textMargin - dropdown.markWidth
        anchors.verticalCenter: parent.verticalCenter
        text: list.itemText(privateState.curIndex)
        elide: Text.ElideRight
        // Long texts shrink a little before they are cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        color: fieldArea.containsMouse || privateState.isOpen ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    MouseArea {
        id: fieldArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: privateState.isOpen ? dropdown.closeList() : dropdown.showList()
    }

    Tip {
        objectName: "tip"
        target: dropdown
        text: dropdown.tip
        shown: fieldArea.containsMouse && !privateState.isOpen
    }

    activeFocusOnTab: true
    Keys.onPressed: event => dropdown.handleKey(event)
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName !== "" ? accessibleName : tip !== "" ? tip : list.itemText(privateState.curIndex)
    Accessible.description: tip
    Accessible.onPressAction: privateState.isOpen ? closeList() : showList()

    FocusRing {}

    OutsidePress {
        owner: dropdown
        ownItems: [dropdown, drawer]
        enabled: privateState.isOpen
        onPressedAt: onOwner => {
            if (!onOwner)
                dropdown.closeList()
        }
    }

    Item {
        id: drawer
        y: dropdown.height
        width: dropdown.width
        height: list.height * privateState.reveal
        visible: height > 0
        clip: true

        // Under the list's own picture: nothing on the page shows through the open list.
        Rectangle {
            y: list.y
            width: list.width
            height: list.height
            color: "#FF101318"
        }

        FileList {
            id: list
            objectName: "list"
            y: drawer.height - height
            width: drawer.width
            height: dropdown.listHeight(itemCount())
            mdItems: dropdown.mdItems
            // The field keeps the focus; the list shows the row its keys have reached.
            activeFocusOnTab: false
            currentIndex: privateState.isOpen && privateState.keyRow >= 0 ? privateState.keyRow : privateState.curIndex
            showsRows: drawer.visible
            onListElementClicked: index => dropdown.choose(index)
        }
    }
}
