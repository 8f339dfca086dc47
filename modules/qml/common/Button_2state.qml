import QtQuick
import modules.qml

// A picture button: source1 under the pointer (or while its word is, `highlighted`),
// source0 otherwise; dimmed while pressed or disabled. A click plays the click sound,
// then emits clicked; click() does the same for its word, and Space or Enter while it
// has the keyboard focus.
// Inside a part that is disabled and dimmed as a whole, the button does not dim itself
// again (0.2 of 0.2 would all but hide it).
Item {
    id: button

    property url source0
    property url source1

    property bool highlighted: false
    // What the button does, shown when the pointer rests on it (a picture alone may not
    // say it).
    property string tip: ""
    // What a screen reader calls it: its word where it has one (ButtonWord sets it), else
    // its tip.
    property string accessibleName: tip

    signal clicked

    function click() {
        if (!enabled)
            return
        if (Scene.view)
            Scene.view.playMedia_Index(button.clickSound)
        button.clicked()
    }

    readonly property int clickSound: 0x04

    implicitWidth: picture.implicitWidth
    implicitHeight: picture.implicitHeight
    readonly property bool disabledAlone: !enabled && (!parent || Scene.isEnabled(parent))
    opacity: area.pressed || disabledAlone ? 0.2 : 1.0

    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (Scene.isActivationKey(event.key)) {
            click()
            event.accepted = true
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: tip
    Accessible.onPressAction: click()

    Picture {
        id: picture
        anchors.fill: parent
        source: area.containsMouse || button.highlighted || button.activeFocus ? button.source1 : button.source0
    }

    FocusRing {}

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.click()
    }

    Tip {
        objectName: "tip"
        target: button
        text: button.tip
        shown: area.containsMouse
    }
}
