import QtQuick
import modules.qml

// A short message to the user over the window. It shows at once, stays for a while and
// then fades out by itself; a newer message takes the place of the shown one and is
// given the whole time again. It takes no pointer events: what lies under it stays usable,
// except for the word of an action offered with the message (an undo), which runs the
// action while the message is shown.
Rectangle {
    id: notice
    property string text: ""
    property string actionLabel: ""
    // What the action word runs; the message goes when it is clicked.
    property var action: null
    // How long a message stays fully shown before it fades.
    readonly property int shownMs: 6000
    readonly property int widest: 640
    readonly property int padding: 12

    width: Math.min(message.implicitWidth + 2 * padding, widest - actionWord.width) + actionWord.width
    height: message.height + 2 * padding
    radius: 4
    color: "#E6101318"
    border.width: 1
    border.color: Scene.globalSetting_color
    opacity: 0
    visible: opacity > 0

    function show(text: string): void {
        offer(text, "", null)
    }

    // A message with an action the user may take while it is shown.
    function offer(text: string, label: string, action: var): void {
        fade.stop()
        notice.text = text
        notice.actionLabel = label
        notice.action = action
        opacity = 1
        stay.restart()
    }

    function runAction() {
        const action = notice.action
        notice.action = null
        notice.actionLabel = ""
        stay.stop()
        fade.start()
        if (action)
            action()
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

    Item {
        id: actionWord
        x: message.x + message.width + notice.padding
        y: notice.padding
        width: notice.actionLabel === "" ? 0 : actionText.implicitWidth + notice.padding
        height: actionText.implicitHeight
        visible: notice.actionLabel !== ""

        SceneText {
            id: actionText
            objectName: "noticeAction"
            text: notice.actionLabel
            font.underline: actionArea.containsMouse
            color: Scene.globalSetting_color
        }

        MouseArea {
            id: actionArea
            anchors.fill: actionText
            anchors.margins: -4
            hoverEnabled: true
            enabled: notice.visible && notice.actionLabel !== ""
            cursorShape: Qt.PointingHandCursor
            onClicked: notice.runAction()
        }
    }
}
