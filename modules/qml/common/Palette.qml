import QtQuick
import modules.qml

// The palette: the current colour (_R, _G, _B, 0-255) as a swatch, the upright colour
// strip and the R, G, B fields. A colour picked on the strip or typed in a field becomes
// current and is announced by colourChanged_user; setColour changes it silently.
Item {
    id: palette

    property int _R: 255
    property int _G: 255
    property int _B: 255

    signal colourChanged_user(int r, int g, int b)

    readonly property int gap: 8

    function setColour(r: int, g: int, b: int): void {
        _R = r
        _G = g
        _B = b
    }

    function choose(r: int, g: int, b: int): void {
        setColour(r, g, b)
        palette.colourChanged_user(r, g, b)
    }

    // Takes a value still being typed in a field.
    function take() {
        channelR.take()
        channelG.take()
        channelB.take()
    }

    implicitWidth: strip.width + gap + channels.width
    implicitHeight: strip.height

    ColourStrip {
        id: strip
        objectName: "colourStrip"
        vertical: true
        onPicked: (r, g, b) => palette.choose(r, g, b)
    }

    Rectangle {
        objectName: "paletteSwatch"
        x: channels.x
        width: channels.width
        height: 31
        color: Qt.rgba(palette._R / 255, palette._G / 255, palette._B / 255, 1)
        border.width: 1
        border.color: Scene.globalSetting_color_enable
    }

    Column {
        id: channels
        x: strip.width + palette.gap
        anchors.bottom: parent.bottom
        spacing: 4

        ChannelInput {
            id: channelR
            objectName: "inputR"
            name: "R "
            value: palette._R
            onTaken: v => palette.choose(v, palette._G, palette._B)
        }

        ChannelInput {
            id: channelG
            objectName: "inputG"
            name: "G "
            value: palette._G
            onTaken: v => palette.choose(palette._R, v, palette._B)
        }

        ChannelInput {
            id: channelB
            objectName: "inputB"
            name: "B "
            value: palette._B
            onTaken: v => palette.choose(palette._R, palette._G, v)
        }
    }
}
