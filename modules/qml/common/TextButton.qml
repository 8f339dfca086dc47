import QtQuick
import modules.qml

// A word in brackets that acts as a button: "【 TEXT 】". Lit while the pointer is on it;
// Space or Enter clicks it when it has the keyboard focus.
Item {
    id: button

    property string text: ""
    // What the button does, shown while the pointer rests on it; empty for none.
    property string tip: ""
    // For a button that switches something on and off: a screen reader hears a check box.
    property bool checkable: false
    property bool checked: false
    // The name of the word's text item, for tests that read it.
    property string labelName: ""

    signal clicked

    width: label.implicitWidth + 10
    height: 22

    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (Scene.isActivationKey(event.key)) {
            button.clicked()
            event.accepted = true
        }
    }
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.description: tip
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: button.clicked()

    FocusRing {}

    SceneText {
        id: label
        objectName: button.labelName
        anchors.verticalCenter: parent.verticalCenter
        text: "【 " + button.text + " 】"
        color: !button.enabled ? Scene.globalSetting_color_disable
             : area.containsMouse ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }

    Tip {
        target: button
        text: button.tip
        shown: area.containsMouse
    }
}
