import QtQuick
import modules.qml

// Whether the keyboard can be reached, shown at all times: a lamp and a word. The view
// reports 0 (connected), 1 (not connected: not found, or unplugged) or 2 (not answering:
// found, but its last exchange failed). Until the view is published, and for anything
// else it might report, the keyboard reads as not connected.
Row {
    id: indicator
    spacing: 7

    readonly property int connectionState: {
        if (!Scene.view)
            return 1
        var reported = Scene.nativeView().connectionState
        return reported === 0 || reported === 2 ? reported : 1
    }

    states: [
        State {
            name: "connected"
            when: indicator.connectionState === 0
            PropertyChanges { target: lamp; color: "#3FD27A" }
        },
        State {
            name: "notConnected"
            when: indicator.connectionState === 1
            PropertyChanges { target: lamp; color: "#7A8089" }
        },
        State {
            name: "notAnswering"
            when: indicator.connectionState === 2
            PropertyChanges { target: lamp; color: "#FF9A1F" }
        }
    ]

    Rectangle {
        id: lamp
        objectName: "connectionLamp"
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        border.width: 1
        border.color: Qt.darker(color, 1.6)
    }

    SceneText {
        id: word
        objectName: "connectionWord"
        anchors.verticalCenter: parent.verticalCenter
        font.bold: false
        // The word of the state (146 connected, 147 not connected, 148 not answering).
        text: Scene.text(indicator.connectionState === 0 ? 146 : indicator.connectionState === 2 ? 148 : 147)
    }
}
