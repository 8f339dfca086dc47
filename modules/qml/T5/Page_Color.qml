import QtQuick
import modules.qml
import "lightingrecord.js" as LR
import "painting.js" as Painting

// The colour page: the effect chosen in three selectors (PAINTING or EFFECTS, then a user
// picture or an effect), its speed, brightness, direction and colour, the seven-colour
// set edited with the palette, and the drawn keyboard that previews the effect and on
// which user pictures are painted. Edits stay in the page until apply.
Item {
    id: page
    width: 759
    height: 442

    // The current effect code; -1 while the chosen selector has no choice.
    readonly property int effectIndex: LR.effectCode(firstList.currentIndex, paintList.currentIndex,
                                                      effectList.currentIndex)
    property alias brightnessPosition: brightnessSlider.currentIndex // 0-4
    property alias speedPosition: speedSlider.currentIndex // 1 (slowest) - 4 (fastest)
    property alias wheelPosition: wheel.currentIndex // 1, 3 right; 2, 4 left
    // The colour-index row: currentIndex 0-6 one colour of colorSet, 7 cycling.
    property alias lvColorIndex: colourRow
    property alias _Palette: palette
    property alias paintOption: paintOptions.currentIndex
    // The preview, holding the five user pictures (getPic(1) … getPic(5)).
    readonly property alias preview: effect

    readonly property bool isKnownEffect: LR.isKnown(effectIndex)
    readonly property bool isPainting: firstList.currentIndex === LR.PAINTING

    readonly property int applyProtectMs: 1600
    readonly property int afterColoursProtectMs: 100
    readonly property int resetProtectMs: 800

    // The preview runs while the page asks for it and the window is on the screen (not
    // hidden in the tray, not minimised).
    property bool previewOn: false
    readonly property bool onScreen: Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized

    // A value still being typed is taken when the page goes.
    onVisibleChanged: if (!visible) palette.take()

    function initUI(isFirst: bool, hwDef: var): void {
        paintHistory.clear()
        if (isFirst)
            colorModel.initUI(hwDef)
        var colours = LR.colourSet(Scene.view.ui_B0H_GetColor())
        if (colours)
            colourRow.colorSet = colours
        for (var i = 0; i < 5; ++i) {
            var picture = Scene.view.ui_92H_GetUserPicture(i)
            if (picture.length > 0) // a list, possibly empty
                effect.setPic(i + 1, picture)
        }
        showRecord(Scene.view.ui_88H_GetLEDType(), true)
    }

    // Sets the controls from a lighting record (selectors as selectEffect).
    function showRecord(list: var, clearUnknown: bool): void {
        var r = LR.record(list)
        if (!r)
            return
        selectEffect(r[LR.TYPE], clearUnknown)
        var brightness = LR.brightnessPosition(r[LR.BRIGHTNESS])
        if (brightness >= 0)
            brightnessSlider.currentIndex = brightness
        speedSlider.currentIndex = LR.speedPosition(r[LR.SPEED])
        wheel.currentIndex = LR.wheelOf(r[LR.DIRECTION])
        chooseColourIndex(r[LR.COLOR] % 8)
    }

    // Sets the selectors to show effect `type`. A type no selector offers clears the
    // first selector when `clearUnknown`, and leaves the selectors otherwise.
    function selectEffect(type: var, clearUnknown: bool): void {
        var s = LR.selectorsOf(type)
        if (s.first < 0 && !clearUnknown)
            return
        firstList.setCurIndex(s.first)
        paintList.setCurIndex(s.second)
        effectList.setCurIndex(s.third)
    }

    // Colour index 0-6 loads that colour into the palette; 7 leaves the palette.
    function chooseColourIndex(index: int): void {
        colourRow.currentIndex = index
        if (index < LR.LOOP_INDEX) {
            var c = colourRow.colorSet[index]
            palette.setColour(c[0], c[1], c[2])
        }
    }

    // The palette's colour becomes the colour of the current swatch.
    function paletteChanged(r: int, g: int, b: int): void {
        var k = colourRow.currentIndex
        if (k < 0 || k >= LR.LOOP_INDEX)
            return
        var set = Array.from(colourRow.colorSet)
        set[k] = [r, g, b]
        colourRow.colorSet = set
    }

    function firstChosen() {
        paintList.setCurIndex(-1)
        effectList.setCurIndex(-1)
    }

    function restartPreview() {
        effect.play(effectIndex)
    }

    // Stores and sends the colours, the pictures (the active one reaches the keyboard,
    // the others are only stored) and the record with the stored backlight bytes. The
    // profile file is written once for all of them; the commands follow in this order.
    function apply(fromButton: bool): void {
        paintHistory.clear()
        if (fromButton)
            Scene.protectRequested(applyProtectMs)
        palette.take()
        Scene.view.keepTogether(() => {
            Scene.view.ui_30H_SetColor(LR.flatColours(colourRow.colorSet))
            Scene.protectRequested(afterColoursProtectMs)
            for (var i = 0; i < 5; ++i)
                Scene.view.ui_12H_SetUserPicture(i, effectIndex === LR.USER_FIRST + i ? 0 : 255, effect.getPic(i + 1))
            // Without an effect there is no record to send (type -1 would reach the
            // keyboard as 0xFF).
            if (isKnownEffect) {
                var stored = LR.record(Scene.view.ui_88H_GetLEDType())
                Scene.view.ui_08H_SetLEDType(effectIndex, LR.brightnessOf(brightnessSlider.currentIndex),
                                             LR.speedOf(speedSlider.currentIndex), LR.directionOf(wheel.currentIndex),
                                             colourRow.currentIndex, stored ? stored[LR.BL0] : 0,
                                             stored ? stored[LR.BL1] : 0)
            }
        })
        restartPreview()
    }

    // The factory colours, blank pictures and the factory record, into the page only.
    function reset(fromButton: bool): void {
        paintHistory.clear()
        if (fromButton)
            Scene.protectRequested(resetProtectMs)
        palette.take()
        var colours = LR.colourSet(Scene.view.loadDefaultProfile("color/color"))
        if (colours)
            colourRow.colorSet = colours
        for (var n = 1; n <= 5; ++n)
            effect.setPic(n, effect.blankPicture())
        showRecord(Scene.view.loadDefaultProfile("color/ledType"), false)
        restartPreview()
    }

    // Starts the preview of the current effect (isOn) or stops it. Shown again after
    // being hidden, the same effect goes on where it stopped.
    function playEffect(isOn: bool): void {
        var resuming = isOn && !previewOn && effect.playing && effect.playedIndex === effectIndex
        previewOn = isOn
        if (isOn && !resuming)
            effect.play(effectIndex)
    }

    // A key event from the keyboard hook.
    function detectKeyboard(isDown: var, usbCode: var): void {
        effect.detectKeyboard(isDown, usbCode)
    }

    // The labels follow the string list through their bindings.
    function translateStrings() {
    }

    // List items labelled with the strings `numbers`.
    function listItems(numbers: var): var {
        return numbers.map(n => ({ textX: Scene.text(n) }))
    }

    // Selection on the drawn keyboard: the keys the rectangle touches show their frame.
    function markTouched(rect: var): void {
        for (var key of colorModel.keys)
            key.isSelect = Painting.touches(key, rect)
    }

    // The selection ends: the touched keys stay selected and, on a user picture with a
    // painting option, get the option's mode and the palette's colour.
    function paint(rect: var): void {
        markTouched(rect)
        var mode = LR.paintMode(paintOptions.currentIndex, colourRow.currentIndex)
        if (!LR.isUserPicture(effectIndex) || mode === 0)
            return
        var matrices = colorModel.keys.filter(key => key.isSelect).map(key => key.matrix)
        if (matrices.length === 0)
            return
        var n = effectIndex - LR.USER_FIRST + 1
        var before = Array.from(effect.getPic(n), Number)
        var after = Painting.painted(before, matrices, mode, palette._R, palette._G, palette._B)
        effect.setPic(n, after)
        if (String(before) !== String(after))
            paintHistory.record({ n: n, picture: before }, { n: n, picture: after })
    }

    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y: the painting not yet applied (apply, reset and
    // another profile start a new history).
    function undo(): bool {
        return paintHistory.undo()
    }

    function redo(): bool {
        return paintHistory.redo()
    }

    UndoHistory {
        id: paintHistory
        onRestoreRequested: state => effect.setPic(state.n, state.picture)
    }

    ShownImage {
        objectName: "backdrop"
        picture: Scene.sourceFnColorBackground
    }

    // The three selectors, then reset and apply.
    DropdownList {
        id: firstList
        objectName: "firstList"
        accessibleName: Scene.text(7) + " / " + Scene.text(6)
        x: 20
        y: 20
        defaultIndex: -1
        mdItems: [{ textX: Scene.text(6) }, { textX: Scene.text(7) }]
        onListElementClicked: page.firstChosen()
    }

    DropdownList {
        id: paintList
        objectName: "paintList"
        accessibleName: Scene.text(6)
        x: 180
        y: 20
        defaultIndex: -1
        visible: firstList.currentIndex === LR.PAINTING
        mdItems: page.listItems([8, 9, 10, 11, 12])
        onListElementClicked: page.restartPreview()
    }

    DropdownList {
        id: effectList
        objectName: "effectList"
        accessibleName: Scene.text(7)
        x: 180
        y: 20
        defaultIndex: -1
        visible: firstList.currentIndex === LR.EFFECTS
        mdItems: page.listItems([13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24])
        onListElementClicked: page.restartPreview()
    }

    ResetApplyPair {
        objectName: "resetApply"
        x: 575
        y: 16
        enabled: page.isKnownEffect
        onResetClicked: page.reset(true)
        onApplyClicked: page.apply(true)
    }

    SideLabel {
        control: speedSlider
        text: Scene.text(3)
    }

    Slider {
        id: speedSlider
        objectName: "speedSlider"
        accessibleName: Scene.text(3)
        x: 100
        y: 62
        isLight_Speed: true
        minIndex: 1
        currentIndex: 4
    }

    SideLabel {
        control: brightnessSlider
        enabled: page.isKnownEffect
        text: Scene.text(4)
        color: enabled ? Scene.globalSetting_color : Scene.globalSetting_color_disable
    }

    Slider {
        id: brightnessSlider
        objectName: "brightnessSlider"
        accessibleName: Scene.text(4)
        x: 370
        y: 62
        isLight_Speed: true
        minIndex: 0
        currentIndex: 4
        enabled: page.isKnownEffect
        opacity: enabled ? 1.0 : 0.2
    }

    Model_Color_T5 {
        id: colorModel
        objectName: "colorModel"
        x: 23
        y: 97
        controler: effect
        onKeysBuilt: effect.initUI()
    }

    // Painting: a press starts a selection rectangle in the palette's colour.
    MouseArea {
        id: paintArea
        objectName: "paintArea"
        x: colorModel.x
        y: colorModel.y
        width: colorModel.width
        height: colorModel.height
        enabled: page.isPainting
        property point from
        property rect selection: Qt.rect(0, 0, 0, 0)

        // The selection from `from` to `to`.
        function selectionTo(to: point): rect {
            return Painting.between(from, to)
        }

        onPressed: mouse => {
            from = Qt.point(mouse.x, mouse.y)
            selection = selectionTo(from)
            page.markTouched(selection)
        }
        onPositionChanged: mouse => {
            selection = selectionTo(Qt.point(mouse.x, mouse.y))
            page.markTouched(selection)
        }
        onReleased: mouse => page.paint(Painting.between(from, Qt.point(mouse.x, mouse.y)))
    }

    Rectangle {
        objectName: "selectionRect"
        visible: paintArea.pressed
        x: paintArea.x + paintArea.selection.x
        y: paintArea.y + paintArea.selection.y
        width: paintArea.selection.width
        height: paintArea.selection.height
        color: Qt.rgba(palette._R / 255, palette._G / 255, palette._B / 255, 0x80 / 255)
        border.color: Qt.rgba(palette._R / 255, palette._G / 255, palette._B / 255, 1)
    }

    Effect_Controler_T5 {
        id: effect
        objectName: "effectControler"
        model: colorModel
        colorLV: colourRow
        brightnessLV: page.brightnessPosition + 3
        speedLV: (8 - page.speedPosition) % 8
        directLV: page.wheelPosition
        effectIndex: page.effectIndex
        shown: page.previewOn && page.onScreen
    }

    // Under the keyboard: the colour index and the palette, the painting options and the
    // direction.
    ColourSwatches {
        id: colourRow
        objectName: "lvColorIndex"
        accessibleName: Scene.text(35)
        x: 20
        y: 318
        currentIndex: 6
        colorSet: [[255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255],
                   [0, 255, 255], [255, 0, 255], [255, 255, 255]]
        hasLoop: true
        loopText: Scene.text(2)
        enabled: LR.hasColourControls(page.effectIndex)
        opacity: enabled ? 1.0 : 0.2
        onSwatchClicked: index => page.chooseColourIndex(index)
    }

    Palette {
        id: palette
        objectName: "palette"
        x: 260
        y: 306
        enabled: colourRow.enabled
        opacity: enabled ? 1.0 : 0.2
        onColourChanged_user: (r, g, b) => page.paletteChanged(r, g, b)
    }

    Column {
        x: 420
        y: 314
        spacing: 8
        visible: LR.isUserPicture(page.effectIndex)

        SceneText {
            text: Scene.text(5)
        }

        CheckGroup {
            id: paintOptions
            objectName: "paintOptions"
            labels: [Scene.text(13), Scene.text(14), Scene.text(20)]
        }
    }

    Column {
        x: 620
        y: 314
        spacing: 8
        visible: !LR.isUserPicture(page.effectIndex)
        enabled: LR.hasDirection(page.effectIndex)
        opacity: enabled ? 1.0 : 0.2

        SceneText {
            text: Scene.text(5)
        }

        SteeringWheel {
            id: wheel
            objectName: "wheel"
            accessibleName: Scene.text(5)
            currentIndex: 1
        }
    }
}
