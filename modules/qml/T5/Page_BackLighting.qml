import QtQuick
import modules.qml
import "lightingrecord.js" as LR

// The backlighting page: one of four backlight effects with its speed, brightness,
// colour index and direction, all packed into the record's bytes bl0 and bl1. Apply sends
// the stored record with the new backlight bytes; reset loads the factory ones into the
// page.
Item {
    id: page
    width: 759
    height: 396

    property alias effect: effectGroup.currentIndex // 0-3
    property alias speedPosition: speedSlider.currentIndex // 1-4
    property alias brightnessPosition: brightnessSlider.currentIndex // 0-7
    property alias lvColorIndex: colourRow // currentIndex 0-6, or 7 cycling
    property alias wheelPosition: wheel.currentIndex // 1-4

    readonly property int controlX: 150

    function initUI() {
        syncColor()
        showBacklight(Scene.view.ui_88H_GetLEDType(), true)
    }

    // The keyboard's colours into the swatches; an empty list leaves them.
    function syncColor() {
        const colours = LR.colourSet(Scene.view.ui_B0H_GetColor())
        if (colours)
            colourRow.colorSet = colours
    }

    function showBacklight(list: var, limitSpeed: bool): void {
        const r = LR.record(list)
        if (!r)
            return
        const b = LR.unpackBacklight(r[LR.BL0], r[LR.BL1], limitSpeed)
        effectGroup.currentIndex = b.effect
        brightnessSlider.currentIndex = b.brightness
        speedSlider.currentIndex = b.speed
        colourRow.currentIndex = b.colorIndex
        wheel.currentIndex = b.wheel
    }

    // The stored record's first five values with the page's backlight bytes.
    function apply() {
        const stored = LR.record(Scene.view.ui_88H_GetLEDType())
        if (!stored)
            return
        const bl = LR.packBacklight(effectGroup.currentIndex, brightnessSlider.currentIndex,
                                    speedSlider.currentIndex, colourRow.currentIndex, wheel.currentIndex)
        Scene.view.ui_08H_SetLEDType(stored[LR.TYPE], stored[LR.BRIGHTNESS], stored[LR.SPEED],
                                     stored[LR.DIRECTION], stored[LR.COLOR], bl[0], bl[1])
    }

    // The factory backlight into the page; the speed held to the slider's range as when
    // the page is initialised.
    function reset() {
        showBacklight(Scene.view.loadDefaultProfile("color/ledType"), true)
    }

    // The labels follow the string list through their bindings.
    function translateStrings() {
    }

    ShownImage {
        objectName: "backdrop"
        picture: Scene.sourceFnCommonBackground
    }

    SceneText {
        x: 30
        y: 24
        text: Scene.text(87)
    }

    CheckGroup {
        id: effectGroup
        objectName: "effectGroup"
        x: 30
        y: 50
        labels: [Scene.text(88), Scene.text(89), Scene.text(90), Scene.text(91)]
    }

    ResetApplyPair {
        objectName: "resetApply"
        x: 575
        y: 20
        onResetClicked: page.reset()
        onApplyClicked: page.apply()
    }

    SideLabel {
        control: speedSlider
        text: Scene.text(3)
    }

    Slider {
        id: speedSlider
        objectName: "speedSlider"
        accessibleName: Scene.text(3)
        x: page.controlX
        y: 170
        isLight_Speed: true
        minIndex: 1
        currentIndex: 4
    }

    SideLabel {
        control: brightnessSlider
        text: Scene.text(4)
    }

    Slider {
        id: brightnessSlider
        objectName: "brightnessSlider"
        accessibleName: Scene.text(4)
        x: page.controlX
        y: 205
        minIndex: 0
        currentIndex: 7
    }

    // Colour and direction belong to some backlight effects only.
    SideLabel {
        control: colourRow
        text: Scene.text(92)
        opacity: colourRow.opacity
    }

    ColourSwatches {
        id: colourRow
        objectName: "lvColorIndex"
        accessibleName: Scene.text(35)
        x: page.controlX
        y: 240
        currentIndex: 7
        colorSet: [[255, 0, 0], [255, 255, 0], [0, 255, 0], [0, 255, 255],
                   [0, 0, 255], [255, 0, 255], [255, 255, 255]]
        hasLoop: true
        loopText: Scene.text(2)
        enabled: effectGroup.currentIndex <= 2
        opacity: enabled ? 1.0 : 0.2
    }

    SideLabel {
        control: wheel
        text: Scene.text(5)
        opacity: wheel.opacity
    }

    SteeringWheel {
        id: wheel
        objectName: "wheel"
        accessibleName: Scene.text(5)
        x: page.controlX
        y: 295
        currentIndex: 1
        enabled: effectGroup.currentIndex === 2
        opacity: enabled ? 1.0 : 0.2
    }
}
