import QtQuick

// Lies over the whole window of `owner` while enabled and tells of every press there,
// whether it fell on the owner or not; it never takes a press itself, so what lies under
// the pointer still gets it. For menus and lists that close on a press elsewhere.
MouseArea {
    id: catcher

    property Item owner: null
    // The items a press counts as on the owner in; the owner alone when empty.
    property var ownItems: []

    signal pressedAt(bool onOwner)

    parent: owner ? owner.Window.contentItem : null
    anchors.fill: parent
    z: 10000
    acceptedButtons: Qt.AllButtons
    onPressed: mouse => {
        const items = ownItems.length > 0 ? ownItems : [owner]
        catcher.pressedAt(items.some(item => item.contains(mapToItem(item, mouse.x, mouse.y))))
        mouse.accepted = false
    }
}
