import QtQuick
import modules.qml

// "LOADING ......", pulsing while the view is held busy: on a panel of its own, a size
// larger than the scene's texts, so that it reads well over any page.
Rectangle {
    id: busyIndicator
    property bool busy: false
    readonly property int padding: 10
    width: loadingText.implicitWidth + 2 * padding
    height: loadingText.implicitHeight + padding
    visible: busy
    radius: 4
    color: "#F2101318"
    border.width: 1
    border.color: Scene.globalSetting_color

    function setBusy(isBusy: bool): void {
        busy = isBusy
    }

    SceneText {
        id: loadingText
        anchors.centerIn: parent
        font.pixelSize: Scene.globalSetting_size + 4
        text: Scene.text(152)

        SequentialAnimation on opacity {
            running: busyIndicator.busy
            loops: Animation.Infinite
            NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
            NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
        }
    }
}
