import QtQuick
import modules.qml

// A short explanation of a control, shown below it once the pointer has rested on it
// for a moment (`shown`), and gone as soon as the pointer leaves. It lies over the whole
// window, above everything, and takes no pointer events.
Rectangle {
    id: tip

    property Item target: null
    property bool shown: false
    property string text: ""

    readonly property int restMs: 600
    readonly property int padding: 4

    parent: target ? target.Window.contentItem : null
    z: 10001
    visible: privateState.resting && shown && text !== ""
    width: label.implicitWidth + 2 * padding
    height: label.implicitHeight + 2 * padding
    radius: 3
    color: "#F2101318"
    border.width: 1
    border.color: Scene.globalSetting_color

    // Below the control, kept inside the window (above it at the window's foot).
    function place() {
        if (!target || !parent)
            return
        const at = targetPoint(0, target.height + 4)
        x = Math.max(0, Math.min(at.x, parent.width - width))
        y = at.y + height > parent.height ? targetPoint(0, 0).y - height - 4 : at.y
    }

    // A point of the target in the parent's coordinates.
    function targetPoint(x: real, y: real): point {
        return target.mapToItem(parent, x, y)
    }

    onShownChanged: {
        privateState.resting = false
        if (shown) {
            place()
            rest.restart()
        } else {
            rest.stop()
        }
    }
    onTargetChanged: place()
    onWidthChanged: place()

    QtObject {
        id: privateState
        property bool resting: false
    }

    Timer {
        id: rest
        interval: tip.restMs
        onTriggered: privateState.resting = true
    }

    SceneText {
        id: label
        objectName: "tipText"
        x: tip.padding
        y: tip.padding
        font.bold: false
        color: Scene.globalSetting_color_enable
        text: tip.text
    }
}
