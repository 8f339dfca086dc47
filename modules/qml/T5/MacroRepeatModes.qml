import QtQuick
import modules.qml

// The three repeat modes of a macro key, exactly one ticked: once per press (1), looping
// while the key is held (2), looping until any key is pressed (3). Clicking a box ticks
// it and unticks the others. They lie one above the other in their modes' order.
Item {
    id: modes

    property int repeatMode: 1

    readonly property int rowPitch: 20

    // Ticks the box of mode `mode` (1 ... 3); any other value changes nothing.
    function setRepeatMode(mode: int): void {
        if (mode >= 1 && mode <= 3)
            repeatMode = mode
    }

    Checkbox {
        objectName: "isAlways"
        chkStr: Scene.text(115)
        isSelect: modes.repeatMode === 1
        onClicked: { modes.repeatMode = 1; isSelect = Qt.binding(() => modes.repeatMode === 1) }
    }

    Checkbox {
        objectName: "isAlways1"
        y: modes.rowPitch
        chkStr: Scene.text(116)
        isSelect: modes.repeatMode === 2
        onClicked: { modes.repeatMode = 2; isSelect = Qt.binding(() => modes.repeatMode === 2) }
    }

    Checkbox {
        objectName: "isAlways2"
        y: 2 * modes.rowPitch
        chkStr: Scene.text(117)
        isSelect: modes.repeatMode === 3
        onClicked: { modes.repeatMode = 3; isSelect = Qt.binding(() => modes.repeatMode === 3) }
    }
}
