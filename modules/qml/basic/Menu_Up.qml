import QtQuick
import modules.qml

// The top bar: global settings at the left, minimise and close at the right.
// btnClicked(0 settings, 1 minimise, 2 close).
Item {
    id: menuUp
    property bool isGlobalSettingSelect: false
    signal btnClicked(int index)

    function focusSettings() {
        settingsButton.forceActiveFocus()
    }

    width: container.width + 16
    height: container.height + 16

    Picture {
        id: container
        anchors.centerIn: parent
        source: Scene.sourceListUpContainer

        Picture {
            id: settingsButton
            objectName: "settingsButton"
            x: 5
            y: -3
            source: menuUp.isGlobalSettingSelect || settingsArea.containsMouse || activeFocus ? Scene.sourceAS1 : Scene.sourceAS0

            function click() {
                Scene.view.playMedia_Index(0x02)
                menuUp.btnClicked(0)
            }

            activeFocusOnTab: true
            Keys.onPressed: event => {
                if (Scene.isActivationKey(event.key)) {
                    click()
                    event.accepted = true
                }
            }
            Accessible.role: Accessible.Button
            Accessible.name: Scene.text(149)
            Accessible.onPressAction: click()

            FocusRing {}
            Tip {
                target: settingsButton
                text: Scene.text(149)
                shown: settingsArea.containsMouse
            }
            MouseArea {
                id: settingsArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: settingsButton.click()
            }
        }

        Button_2state {
            objectName: "minimiseButton"
            tip: Scene.text(150)
            anchors.right: parent.right
            anchors.rightMargin: 35
            y: -3
            source0: Scene.sourceAM0
            source1: Scene.sourceAM1
            onClicked: menuUp.btnClicked(1)
        }

        Button_2state {
            objectName: "closeButton"
            tip: Scene.text(151)
            anchors.right: parent.right
            anchors.rightMargin: 5
            y: -3
            source0: Scene.sourceCO0
            source1: Scene.sourceCO1
            onClicked: menuUp.btnClicked(2)
        }
    }
}
