import QtQuick
import modules.qml

// The keyboard focus made visible: a frame in the highlight colour around `target` (its
// parent unless set), drawn while `focusedItem` (the target unless set) has the active
// focus. Tab and Shift+Tab move that focus from control to control.
Rectangle {
    objectName: "focusRing"

    property Item target: parent
    property Item focusedItem: target
    readonly property int gap: 2

    x: target && target !== parent ? target.x - gap : -gap
    y: target && target !== parent ? target.y - gap : -gap
    width: (target ? target.width : 0) + 2 * gap
    height: (target ? target.height : 0) + 2 * gap
    z: 100
    visible: target !== null && focusedItem !== null && focusedItem.activeFocus
    color: "transparent"
    radius: 3
    border.width: 2
    border.color: Scene.globalSetting_color
    antialiasing: true
}
