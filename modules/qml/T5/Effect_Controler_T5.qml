import QtQuick
import modules.qml
import "previewmath.js" as PreviewMath
import "previewscripts.js" as PreviewScripts

// Plays a lighting effect on the drawn keyboard as the keyboard would: one timer whose
// interval follows the effect and speed, the counters and colours every key reads, the
// scripts prepared from the layout, the laser runs and ripple circles that key presses
// start, and the five user pictures. It talks to nothing native.
QtObject {
    id: ctl

    // The drawn keyboard whose keys it drives.
    property Model_Color_T5 model: null

    // Bound by the colour page. colorLV is its colour-index list: `currentIndex` (0-6 one
    // colour of the set, 7 cycling) and `colorSet` (seven [red, green, blue], 0-255).
    property var colorLV: null
    property int brightnessLV: 7
    property int speedLV: 4
    property int directLV: 1
    property int effectIndex: -1

    // False while nothing shows the preview (page hidden, window in the tray): the timer
    // stops, and starts again from the same state once shown.
    property bool shown: true

    readonly property var builtinColours: [[255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255],
                                           [0, 255, 255], [255, 0, 255], [255, 255, 255]]
    readonly property int colorIndex: PreviewMath.colourIndexOf(colorLV)
    readonly property var colorSet: {
        var set = PreviewMath.colourSetOf(colorLV)
        return set ? asColourSet(set) : builtinColours
    }

    // What every key shares, computed once here rather than once per key.
    readonly property bool isSurround: PreviewMath.isCycling(colorIndex)
    readonly property bool isLOOP: isSurround
    readonly property int bind_A: PreviewMath.bindAlpha(brightnessLV)
    readonly property var selectedColour: colorSet[PreviewMath.selectedIndex(colorIndex)]
    readonly property var loopColour: colorSet[loopIndex]
    // The colour of every key under 0x00, 0x01 and 0x07, whose keys all look the same.
    readonly property color uniformColour: {
        if (effectIndex === 0x07)
            return rgba(PreviewMath.neonComponent(count, 0), PreviewMath.neonComponent(count, 1),
                        PreviewMath.neonComponent(count, 2), bind_A)
        if (effectIndex !== 0x00 && effectIndex !== 0x01)
            return "transparent"
        var c = isLOOP ? loopColour : selectedColour
        var alpha = effectIndex === 0x00 ? bind_A : PreviewMath.breathingAlpha(count, brightnessLV)
        return rgba(c[0], c[1], c[2], alpha)
    }

    property int loopIndex: 0
    property int count: 0
    // The effect whose start and tick run (codes without their own run 0x00's).
    property int procedure: 0x00
    property int playedIndex: -1 // the code play() was given
    property bool playing: false

    // Prepared by initUI from the built keyboard.
    property var rowScript: []
    property var laserRows: []
    property var wavePicture06: []
    property var wavePicture0A: []

    // Laser runs started by key presses (0x05): {active, centre, runs, step}.
    property var laserRuns: []
    // Ripples (0x09), the oldest replaced by a fourth, and the vortex's circle (0x0B).
    property var rippleCircles: [offCircle(), offCircle(), offCircle()]
    property int loopCircleIndex: 0
    property var vortexCircles: [offCircle()]

    // The user pictures 1-5: four entries per matrix position (mode, red, green, blue).
    // Reassign a picture after changing its elements, so that the keys see it.
    property var pic_01: blankPicture()
    property var pic_02: blankPicture()
    property var pic_03: blankPicture()
    property var pic_04: blankPicture()
    property var pic_05: blankPicture()

    // Every key takes its working colour from entries 3m, 3m + 1, 3m + 2.
    signal pictureChged(var picture)
    // Every key runs its own step of the current effect.
    signal tmrTrigged()

    readonly property Timer timer: Timer {
        objectName: "previewTimer"
        interval: PreviewMath.timerInterval(ctl.procedure, ctl.speedLV)
        repeat: true
        running: ctl.playing && ctl.shown && interval > 0
        onTriggered: ctl.tick()
    }

    function rgba(r: real, g: real, b: real, a: real): color {
        return Qt.rgba(r / 255, g / 255, b / 255, a / 255)
    }

    function offCircle(): var {
        return { x: 0, y: 0, r: 0, active: false }
    }

    function blankPicture(): var {
        return new Array(512).fill(0)
    }

    // Colours read back from files are texts.
    function asColourSet(set: var): var {
        return set.map(c => [Number(c[0]), Number(c[1]), Number(c[2])])
    }

    function getPic(n: int): var {
        return [pic_01, pic_02, pic_03, pic_04, pic_05][n - 1]
    }

    function setPic(n: int, picture: var): void {
        var numbers = Array.from(picture, Number)
        switch (n) {
        case 1: pic_01 = numbers; break
        case 2: pic_02 = numbers; break
        case 3: pic_03 = numbers; break
        case 4: pic_04 = numbers; break
        case 5: pic_05 = numbers; break
        }
    }

    // The scripts of the layout, once the keyboard is built.
    function initUI() {
        var keys = model.keys
        var rows = PreviewScripts.rowsOf(keys, model.keysPosY)
        rows.forEach((row, r) => row.forEach(key => { key.posYId = r }))
        var xRank = PreviewScripts.xRanks(model.keysPosX)
        rowScript = PreviewScripts.rowScript(rows, xRank)
        laserRows = PreviewScripts.laserRows(rows, xRank)
        var posX = model.keysPosX
        var x0 = posX.length > 0 ? PreviewScripts.centreOf(posX[0]) : 0
        var xEnd = posX.length > 0 ? PreviewScripts.centreOf(posX[posX.length - 1]) : 0
        wavePicture06 = PreviewScripts.wavePicture(keys, model.matrixCount, x0, xEnd, 3, PreviewScripts.waveColour3)
        wavePicture0A = PreviewScripts.wavePicture(keys, model.matrixCount, x0, xEnd, 4, PreviewScripts.waveColour4)
    }

    // Stops the current effect and starts effect `index`.
    function play(index: int): void {
        playing = false
        playedIndex = index
        procedure = +PreviewMath.procedureOf(index)
        start(procedure)
        playing = true
    }

    function advanceLoop(): void {
        loopIndex = +PreviewMath.nextLoopIndex(loopIndex)
    }

    // Gives `key` the cycling colour (then moves it on when `advancing`) or the selected
    // colour, at `alpha`.
    function lightKey(key: var, alpha: real, advancing: bool): void {
        var c = isSurround ? loopColour : selectedColour
        key._R = c[0]
        key._G = c[1]
        key._B = c[2]
        key._Alpha = alpha
        if (advancing && isSurround)
            advanceLoop()
    }

    function darkenAll() {
        for (var key of model.keys)
            key._Alpha = 0
    }

    function start(effect: int): void {
        switch (effect) {
        case 0x00:
        case 0x01:
            loopIndex = 0
            count = 0
            break
        case 0x02:
            loopIndex = 0
            count = 0
            darkenAll()
            break
        case 0x03:
        case 0x08:
            loopIndex = 0
            darkenAll()
            break
        case 0x04:
            count = 0
            pictureChged(PreviewScripts.marqueePicture(model.keys, model.matrixCount, colorSet))
            break
        case 0x05:
            loopIndex = 0
            count = 0
            darkenAll()
            laserRuns = []
            break
        case 0x06:
            pictureChged(wavePicture06)
            break
        case 0x0A:
            pictureChged(wavePicture0A)
            break
        case 0x07:
            count = 0
            break
        case 0x09:
            loopIndex = 0
            count = 0
            startRipples()
            darkenAll()
            break
        case 0x0B:
            loopIndex = 0
            count = 0
            darkenAll()
            startVortex()
            break
        }
    }

    function startRipples() {
        for (var circle of rippleCircles)
            circle.active = false
        loopCircleIndex = 0
    }

    function startVortex() {
        var centres = PreviewScripts.vortexCentreKeys.map(m => model.getKey[m]).filter(k => k && k.matrix >= 0)
        var circle = vortexCircles[0]
        circle.active = centres.length > 0
        circle.r = 0
        if (circle.active) {
            circle.x = Math.round(centres.reduce((s, k) => s + k.x0, 0) / centres.length)
            circle.y = Math.round(centres.reduce((s, k) => s + k.y0, 0) / centres.length)
        }
    }

    // One step of the running effect; the timer calls it.
    function tick() {
        switch (procedure) {
        case 0x00:
            if (isSurround)
                advanceLoop()
            return
        case 0x01:
            count = (count + 1) % 102
            if (count === 0 && isSurround)
                advanceLoop()
            return
        case 0x07:
            count = (count + 1) % 255
            return
        }
        tmrTrigged()
        switch (procedure) {
        case 0x02: rowStep(); break
        case 0x04: count = (count + 1) % 35; break
        case 0x05: laserStep(); break
        case 0x08: lightKey(model.keys[PreviewMath.randomKeyIndex(Math.random(), model.keys.length)], bind_A, true); break
        case 0x09: rippleStep(); break
        case 0x0B: vortexStep(); break
        }
    }

    // 0x02: the next key of the row script lights; each row end passed moves the cycle.
    function rowStep() {
        var key = model.getKey[rowScript[count]]
        if (key && key.matrix >= 0)
            lightKey(key, bind_A, false)
        var next = PreviewMath.nextScriptEntry(rowScript, count)
        if (isSurround) {
            for (var ends = PreviewMath.rowEndsPassed(rowScript, count, next); ends > 0; --ends)
                advanceLoop()
        }
        count = +next
    }

    // 0x05: every run lights its centre first, then one key further each way per tick.
    // When one run has gone its whole way, all runs end and their keys go dark.
    function laserStep() {
        var alpha = PreviewMath.pressAlpha(brightnessLV)
        for (var run of laserRuns) {
            if (run.step === 0) {
                lightKey(model.getKey[run.centre], alpha, false)
            } else {
                for (var way of run.runs) {
                    if (run.step < way.length)
                        lightKey(model.getKey[way[run.step]], alpha, true)
                }
            }
            if (run.runs.every(way => run.step >= way.length)) {
                endLaserRuns()
                return
            }
            ++run.step
        }
    }

    // Every run ends together; the keys of all of them go dark, so none stays lit.
    function endLaserRuns() {
        for (var run of laserRuns) {
            model.getKey[run.centre]._Alpha = 0
            for (var way of run.runs)
                for (var m of way)
                    model.getKey[m]._Alpha = 0
        }
        laserRuns = []
    }

    function rippleStep() {
        for (var circle of rippleCircles) {
            if (!circle.active)
                continue
            circle.r += PreviewMath.ringWidth
            if (circle.r > 700)
                circle.active = false
        }
    }

    function vortexStep() {
        var circle = vortexCircles[0]
        if (count >= 44)
            circle.r = 0
        else if (count >= PreviewScripts.vortexSteps)
            circle.r += PreviewMath.ringWidth
        count = (count + 1) % 45
        loopIndex = +PreviewMath.nextLoopIndex(loopIndex)
    }

    // A key pressed or released anywhere on the desktop (USB usage).
    function detectKeyboard(isDown: bool, usbCode: int): void {
        if (!isDown || !playing || !shown || !model || !Scene.keyCodeString)
            return
        var m = Scene.keyCodeString.keycodeTomatrix(Number(usbCode))
        var key = m === undefined ? undefined : model.getKey[m]
        if (!key || key.matrix < 0)
            return
        switch (procedure) {
        case 0x03:
            lightKey(key, PreviewMath.pressAlpha(brightnessLV), true)
            break
        case 0x05: {
            var row = laserRows[key.posYId]
            if (row)
                laserRuns = laserRuns.concat([{ active: true, centre: m, runs: PreviewScripts.laserRuns(row, m), step: 0 }])
            break
        }
        case 0x09: {
            var circle = rippleCircles[loopCircleIndex]
            circle.x = key.x0
            circle.y = key.y0
            circle.r = 0
            circle.active = true
            loopCircleIndex = (loopCircleIndex + 1) % rippleCircles.length
            break
        }
        }
    }
}
