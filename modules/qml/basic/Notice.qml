import QtQuick
import modules.qml

// A short message to the user over the window. It shows at once, stays for a while and
// then fades out by itself; a newer message takes the place of the shown one and is
// given the whole time again. It takes no pointer events: what lies under it stays usable.
Rectangle {
    id: notice
    property string text: ""
    // How long a message stays fully shown before it fades.
    readonly property int shownMs: 6000
    readonly property int widest: 640
    readonly property int padding: 12

    width: Math.min(message.implicitWidth + 2 * padding, widest)
    height: message.height + 2 * padding
    radius: 4
    color: "#E6101318"
    border.width: 1
    border.color: Scene.globalSetting_color
    opacity: 0
    visible: opacity > 0

    function show(text) {
        fade.stop()
        notice.text = text
        opacity = 1
        stay.restart()
    }

    Timer {
        id: stay
        interval: notice.shownMs
        onTriggered: fade.start()
    }

    NumberAnimation {
        id: fade
        target: notice
        property: "opacity"
        to: 0
        easing.type: Easing.InQuad
        duration: Scene.animation_speed
    }

    SceneText {
        id: message
        objectName: "noticeText"
        x: notice.padding
        y: notice.padding
        width: Math.min(implicitWidth, notice.widest - 2 * notice.padding)
        wrapMode: Text.Wrap
        font.bold: false
        color: Scene.globalSetting_color_enable
        text: notice.text
    }
}
