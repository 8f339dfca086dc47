pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// A list of names (mdItems: a ListModel or an array of items with textX, and optionally
// textR shown at the right edge) on the list body picture, 20 px a row. A row's name can
// be edited in place: Return or Enter keeps the new name, Escape or leaving the field
// restores the old one. A double click on a row, or Enter while the list has the
// focus, activates the row. With the focus, Up and Down choose the row above or below
// (as a click on it does) and the menu key asks for the row's menu (as a right click).
Item {
    id: fileList

    property var mdItems: []
    // The highlighted row, -1 for none; set by the owner.
    property int currentIndex: -1
    // Whether the rows are made: a row is two texts laid out to fit. A list makes them
    // once it is first shown (the macro page's lists wait until the page is opened); a
    // drop-down list also drops them while closed.
    property bool showsRows: privateState.shown
    // The row being renamed, -1 while no rename runs.
    readonly property int editIndex: privateState.editIndex
    readonly property real contentY: view.contentY
    // Whether a click gives the list the keyboard focus (for Enter on the current row).
    property bool takesFocusOnClick: false
    // What a name typed in place may hold: by default no character a file name cannot.
    property var editPattern: new RegExp("[^\\\\\\/:*?\"<>|]*")
    // What a screen reader calls the list.
    property string accessibleName: ""
    // The texts shown for a row's textR (trimmed) by its value; textR itself where none is.
    property var tagTexts: ({})

    signal listElementClicked(int index)
    signal listElementRightBtnClicked(int index)
    signal listElementActivated(int index, bool byKey)
    signal editFileName_start(int tarIndex)
    signal editFileName_stop()
    signal editFileName_completed(string oldName, string newName)

    // The band pitch of the list body picture; the row delegate repeats it.
    readonly property int rowHeight: 20
    readonly property int textMargin: 5
    readonly property int bodyBorder: 8

    function itemCount() {
        if (!mdItems)
            return 0
        if (typeof mdItems.count === "number")
            return mdItems.count
        return typeof mdItems.length === "number" ? mdItems.length : 0
    }

    function itemAt(index: var): var {
        if (!Number.isInteger(index) || index < 0 || index >= itemCount())
            return undefined
        return typeof mdItems.get === "function" ? mdItems.get(index) : mdItems[index]
    }

    function itemText(index: var): string {
        const item = itemAt(index)
        return item && item.textX !== undefined ? String(item.textX) : ""
    }

    // Top of row `index` in the list's own coordinates, following the scroll position.
    function rowY(index: int): real {
        return index * rowHeight - view.contentY + view.originY
    }

    // The row under a point of the list, -1 for none.
    function rowAt(x: real, y: real): int {
        return view.indexAt(x + view.contentX, y + view.contentY)
    }

    // Starts renaming row `index`; an index outside the list is ignored.
    function editFileName(index: var): void {
        if (itemAt(index) === undefined)
            return
        stopEditFileName()
        view.positionViewAtIndex(index, ListView.Contain)
        privateState.editIndex = index
        input.text = itemText(index)
        input.selectAll()
        input.forceActiveFocus()
        fileList.editFileName_start(index)
    }

    // Ends a running rename and keeps the old name.
    function stopEditFileName() {
        if (privateState.editIndex < 0)
            return
        privateState.editIndex = -1
        fileList.editFileName_stop()
    }

    // Ends a running rename with `newName`. An empty or unchanged name keeps the old one.
    // A ListModel row takes the new name itself; an array's owner writes it.
    function completeEdit(newName: string): void {
        const index = privateState.editIndex
        if (index < 0)
            return
        const oldName = itemText(index)
        privateState.editIndex = -1
        if (newName !== "" && newName !== oldName && itemAt(index) !== undefined) {
            if (typeof mdItems.setProperty === "function")
                mdItems.setProperty(index, "textX", newName)
            fileList.editFileName_completed(oldName, newName)
        }
        fileList.editFileName_stop()
    }

    implicitWidth: 141
    implicitHeight: 198

    QtObject {
        id: privateState
        property int editIndex: -1
        property bool shown: false // set for good once the list has been visible
    }

    onVisibleChanged: if (visible) privateState.shown = true
    Component.onCompleted: if (visible) privateState.shown = true

    BorderImage {
        anchors.fill: parent
        source: Scene.sourceFilelist
        border.left: fileList.bodyBorder
        border.right: fileList.bodyBorder
        border.top: fileList.bodyBorder
        border.bottom: fileList.bodyBorder
        verticalTileMode: BorderImage.Repeat
    }

    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            id: currentBar
            y: fileList.rowY(fileList.currentIndex)
            width: parent.width
            height: fileList.rowHeight
            visible: fileList.itemAt(fileList.currentIndex) !== undefined
            color: Qt.rgba(Scene.globalSetting_color.r, Scene.globalSetting_color.g, Scene.globalSetting_color.b, 0.25)
            border.width: 1
            border.color: Scene.globalSetting_color
        }

        Rectangle {
            readonly property int index: area.containsMouse ? fileList.rowAt(area.mouseX, area.mouseY) : -1
            y: fileList.rowY(index)
            width: parent.width
            height: fileList.rowHeight
            visible: index >= 0 && index !== fileList.currentIndex
            color: Qt.rgba(Scene.globalSetting_color.r, Scene.globalSetting_color.g, Scene.globalSetting_color.b, 0.12)
        }
    }

    ListView {
        id: view
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: fileList.showsRows ? fileList.mdItems : null

        delegate: Item {
            id: row
            objectName: "row" + index

            required property int index
            required property var model

            // An array's item arrives as modelData; a ListModel row as the model's roles.
            readonly property var entry: model.modelData !== null && typeof model.modelData === "object" ? model.modelData : model
            readonly property string name: entry && entry.textX !== undefined ? String(entry.textX) : ""
            readonly property string tag: entry && entry.textR !== undefined ? String(entry.textR).trim() : ""
            readonly property int margin: 5
            readonly property bool isCut: nameText.truncated || nameText.fontInfo.pixelSize < nameText.font.pixelSize

            width: ListView.view.width
            height: 20

            SceneText {
                id: nameText
                x: row.margin
                width: row.width - 2 * row.margin - (row.tag === "" ? 0 : tagText.implicitWidth + row.margin)
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                elide: Text.ElideRight
                // Long names shrink a little before they are cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                color: Scene.globalSetting_color_enable
            }

            SceneText {
                id: tagText
                anchors.right: parent.right
                anchors.rightMargin: row.margin
                anchors.verticalCenter: parent.verticalCenter
                objectName: "tag"
                text: fileList.tagTexts[row.tag] ?? row.tag
                color: nameText.color
            }
        }
    }

    // The whole name of a row shown cut short, while the pointer rests on it.
    Tip {
        id: nameTip
        objectName: "nameTip"
        readonly property int row: area.containsMouse ? fileList.rowAt(area.mouseX, area.mouseY) : -1
        readonly property var rowItem: row >= 0 ? view.itemAtIndex(row) : null // a row delegate
        target: rowItem
        shown: rowItem !== null && rowItem.isCut
        text: rowItem !== null ? rowItem.name : ""
    }

    // The scroll bar of a list longer than its box.
    Rectangle {
        objectName: "scrollBar"
        x: parent.width - width - 2
        y: view.visibleArea.yPosition * view.height
        width: 3
        height: view.visibleArea.heightRatio * view.height
        radius: 1
        visible: view.contentHeight > view.height + 1
        color: Scene.globalSetting_color
        opacity: 0.6
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton + Qt.RightButton // both: the flags are distinct bits
        onClicked: mouse => {
            const index = fileList.rowAt(mouse.x, mouse.y)
            if (index < 0)
                return
            if (fileList.takesFocusOnClick)
                fileList.forceActiveFocus()
            if (mouse.button === Qt.RightButton)
                fileList.listElementRightBtnClicked(index)
            else
                fileList.listElementClicked(index)
        }
        onDoubleClicked: mouse => {
            const index = fileList.rowAt(mouse.x, mouse.y)
            if (index >= 0 && mouse.button === Qt.LeftButton)
                fileList.listElementActivated(index, false)
        }
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Keys.onReturnPressed: activateCurrent()
    Keys.onEnterPressed: activateCurrent()
    Keys.onUpPressed: moveCurrent(-1)
    Keys.onDownPressed: moveCurrent(1)
    Keys.onMenuPressed: {
        if (itemAt(currentIndex) !== undefined)
            fileList.listElementRightBtnClicked(currentIndex)
    }
    // A row chosen from the keyboard is scrolled into sight.
    onCurrentIndexChanged: {
        if (itemAt(currentIndex) !== undefined && showsRows)
            view.positionViewAtIndex(currentIndex, ListView.Contain)
    }

    // Chooses the row `step` rows away from the current one (the first or last when none
    // is current), as a click on it would.
    function moveCurrent(step: int): void {
        const count = itemCount()
        if (count === 0 || privateState.editIndex >= 0)
            return
        const to = currentIndex < 0 ? (step > 0 ? 0 : count - 1)
                                    : Math.max(0, Math.min(count - 1, currentIndex + step))
        if (to !== currentIndex)
            fileList.listElementClicked(to)
    }

    function activateCurrent() {
        if (itemAt(currentIndex) !== undefined && privateState.editIndex < 0)
            fileList.listElementActivated(currentIndex, true)
    }

    FocusRing {}

    // The rename field, laid over the row being renamed.
    Rectangle {
        y: fileList.rowY(privateState.editIndex)
        width: parent.width
        height: fileList.rowHeight
        visible: privateState.editIndex >= 0
        color: "black"
        border.width: 1
        border.color: Scene.globalSetting_color

        TextInput {
            id: input
            x: fileList.textMargin
            width: parent.width - 2 * fileList.textMargin
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            font.family: Scene.globalSetting_fontFamily
            font.pixelSize: Scene.globalSetting_size
            font.bold: true
            color: Scene.globalSetting_color
            selectionColor: Scene.globalSetting_color
            selectedTextColor: "black"
            // Characters a file name cannot hold.
            validator: RegularExpressionValidator { regularExpression: fileList.editPattern }
            onAccepted: fileList.completeEdit(text)
            Keys.onEscapePressed: fileList.stopEditFileName()
            onActiveFocusChanged: {
                if (!activeFocus)
                    fileList.stopEditFileName()
            }
        }
    }
}
