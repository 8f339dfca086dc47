import QtQuick
import modules.qml

// The colour page. For now it hosts the lighting preview on its drawn keyboard; the
// controls that choose the effect come with the lighting pages.
Item {
    id: page
    width: 759
    height: 442

    // The chosen effect and its settings, as the page's controls will set them.
    property int effectIndex: -1
    property int brightnessPosition: 4 // 0-4
    property int speedPosition: 4 // 1 (slowest) - 4 (fastest)
    property int wheelPosition: 1 // 1, 3 right; 2, 4 left
    // The colour-index list: 0-6 one colour of the set, 7 cycling through all seven.
    readonly property QtObject lvColorIndex: QtObject {
        property int currentIndex: 6
        property var colorSet: [[255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255],
                                [0, 255, 255], [255, 0, 255], [255, 255, 255]]
    }

    // The preview runs while the page asks for it and the window is on the screen (not
    // hidden in the tray, not minimised).
    property bool previewOn: false
    readonly property bool onScreen: Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized

    Image {
        source: Scene.sourceFnColorBackground
    }

    Model_Color_T5 {
        id: colorModel
        objectName: "colorModel"
        x: 23
        y: 97
        controler: effect
        onKeysBuilt: effect.initUI()
    }

    Effect_Controler_T5 {
        id: effect
        objectName: "effectControler"
        model: colorModel
        colorLV: page.lvColorIndex
        brightnessLV: page.brightnessPosition + 3
        speedLV: (8 - page.speedPosition) % 8
        directLV: page.wheelPosition
        effectIndex: page.effectIndex
        shown: page.previewOn && page.onScreen
    }

    function initUI(isFirst, hwDef) {
        if (isFirst)
            colorModel.initUI(hwDef)
    }

    // Starts the preview of the current effect (isOn) or stops it. Shown again after
    // being hidden, the same effect goes on where it stopped.
    function playEffect(isOn) {
        const resuming = isOn && !previewOn && effect.playing && effect.playedIndex === effectIndex
        previewOn = isOn
        if (isOn && !resuming)
            effect.play(effectIndex)
    }

    // A key event from the keyboard hook.
    function detectKeyboard(isDown, usbCode) {
        effect.detectKeyboard(isDown, usbCode)
    }

    function translateStrings() {
    }
}
