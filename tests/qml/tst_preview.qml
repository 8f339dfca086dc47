import QtQuick
import QtTest
import modules.qml
import "qrc:/modules/qml/T5/previewmath.js" as PreviewMath
import "qrc:/modules/qml/T5/previewscripts.js" as PreviewScripts

// The lighting preview on its own: the drawn keyboard built from a hardware definition
// and the controller driven tick by tick (no real timer is waited for).
Item {
    id: window
    width: 760
    height: 300

    Component {
        id: previewComponent
        Item {
            property alias model: keyboard
            property alias ctl: controler
            Model_Color_T5 {
                id: keyboard
                controler: controler
                onKeysBuilt: controler.initUI()
            }
            Effect_Controler_T5 {
                id: controler
                model: keyboard
                speedLV: 0 // no timer runs: ticks come from the test
                colorLV: QtObject {
                    property int currentIndex: 0
                    property var colorSet: [[255, 0, 0], [0, 255, 0], [255, 255, 0], [0, 0, 255],
                                            [0, 255, 255], [255, 0, 255], [255, 255, 255]]
                }
            }
        }
    }

    Component {
        id: keyCodesComponent
        KeyCodeString {}
    }

    // One label on a black ground, for a key of the given name and width.
    Component {
        id: lonelyLabelComponent
        Rectangle {
            property alias labels: painter
            property alias key: labelledKey
            width: 60
            height: 40
            color: "black"
            Item {
                id: labelledKey
                property string name: ""
                x: 10
                width: 31 // a 1u cap
                height: 31
                readonly property real x0: x + width / 2
                readonly property real y0: 20
                property color labelColor: "red"
            }
            KeyLabels {
                id: painter
                anchors.fill: parent
                font.pixelSize: 11
                font.bold: true
                copyColor: "transparent"
            }
        }
    }

    TestCase {
        id: testCase
        name: "Preview"
        when: windowShown

        // A small layout of 1u keys (31 x 31): three rows, listed out of order, with
        // centres whose sort keys compare differently as texts and as numbers. Entries:
        // x, y, key type, name, matrix, default code.
        readonly property var smallKeys: [
            [100, 0, 1, "C", 2, 6], [0, 0, 1, "A", 0, 4], [62, 0, 1, "B", 1, 5],
            [0, 31, 1, "D", 10, 7], [62, 31, 1, "E", 11, 8], [100, 31, 1, "F", 12, 9],
            [0, 62, 1, "G", 20, 10], [62, 62, 1, "H", 21, 11]
        ]
        readonly property int noMatrixCode: 0x99

        function definition(keys) {
            const list = [keys.length, 128]
            for (const k of keys)
                list.push(...k)
            return list
        }

        // A preview built from `hwDef` and playing `effect`, with the given settings.
        function makePreview(hwDef, effect, settings) {
            const preview = createTemporaryObject(previewComponent, window)
            verify(preview)
            const s = settings || {}
            preview.ctl.colorLV.currentIndex = s.colorIndex !== undefined ? s.colorIndex : 0
            preview.ctl.brightnessLV = s.brightnessLV !== undefined ? s.brightnessLV : 7
            preview.ctl.directLV = s.directLV !== undefined ? s.directLV : 1
            preview.model.initUI(hwDef)
            verify(preview.model.keys.length > 0)
            preview.ctl.effectIndex = effect
            preview.ctl.play(effect)
            return preview
        }

        function ticks(preview, n) {
            for (let i = 0; i < n; ++i)
                preview.ctl.tick()
        }

        // A colour as 0-255 components [red, green, blue, alpha].
        function components(c) {
            return [c.r, c.g, c.b, c.a].map(v => Math.round(v * 255))
        }

        function shown(key) {
            return components(key.labelColor)
        }

        function working(key) {
            return [key._R, key._G, key._B]
        }

        function litMatrices(preview) {
            return preview.model.keys.filter(k => k._Alpha > 0).map(k => k.matrix).sort((a, b) => a - b)
        }

        function press(preview, code) {
            preview.ctl.detectKeyboard(true, code)
        }

        function init() {
            failOnWarning(/.*/)
            const codes = createTemporaryObject(keyCodesComponent, testCase)
            codes.initUI(shippedHWDef, [], [])
            for (const k of smallKeys)
                codes.codeToMatrix[k[5]] = k[4]
            Scene.keyCodeString = codes
        }

        function cleanup() {
            Scene.keyCodeString = null
        }

        function test_keysFromTheDefinition() {
            const preview = makePreview(definition(smallKeys), 0x00)
            const model = preview.model
            compare(model.keys.map(k => k.name), ["C", "A", "B", "D", "E", "F", "G", "H"])
            const c = model.getKey[2]
            compare([c.x, c.y, c.keyType, c.matrix, c.swId], [100, 0, 1, 2, 0])
            compare([c.width, c.height, c.x0, c.y0], [31, 31, 115.5, 15.5])
            compare(model.getKey.length, 128)
            const hole = model.getKey[3]
            compare([hole.matrix, hole._R, hole._G, hole._B, hole._Alpha], [-1, 0, 0, 0, 0])
            // Sorted by centre as numbers, each giving back its centre and key exactly.
            compare(model.keysPosX.map(PreviewScripts.centreOf), [15.5, 15.5, 15.5, 77.5, 77.5, 77.5, 115.5, 115.5])
            compare(model.keysPosX.map(PreviewScripts.swIdOf), [1, 3, 6, 2, 4, 7, 0, 5])
            compare(model.keysPosY.map(PreviewScripts.swIdOf), [0, 1, 2, 3, 4, 5, 6, 7])
            // The labels: every key's name, bold 11 px in the scene's font, a white copy
            // at alpha 0.10 on top.
            const labels = findChild(model, "keyLabels")
            compare(labels.keys, model.keys)
            verify(labels.font.bold)
            compare(labels.font.pixelSize, 11)
            compare(labels.font.family, Scene.globalSetting_fontFamily)
            compare(components(labels.copyColor), [255, 255, 255, Math.round(0.10 * 255)])
        }

        // Whether the window shows a pixel of about colour c inside key's cap.
        function capShows(preview, key, c) {
            const image = grabImage(preview.model)
            for (let x = key.x; x < key.x + key.width; ++x) {
                for (let y = key.y; y < key.y + key.height; ++y) {
                    if ([image.red(x, y), image.green(x, y), image.blue(x, y)].every((v, i) => Math.abs(v - c[i]) < 60))
                        return true
                }
            }
            return false
        }

        // The labels on the screen take each key's colour as it changes.
        function test_labelsPaintedInTheirColour() {
            const preview = makePreview(definition(smallKeys), 0x00, { colorIndex: 0 })
            const key = preview.model.keys[0]
            const red = [255, 0, 0]
            const blue = [0, 0, 255]
            tryVerify(() => capShows(preview, key, red))
            verify(!capShows(preview, key, blue))
            preview.ctl.colorLV.currentIndex = 3
            tryVerify(() => capShows(preview, key, blue))
            verify(!capShows(preview, key, red))
        }

        // A long name is set smaller to stay on its key's face (3 px rim each side); a
        // short one keeps the full size.
        function test_labelsFitTheirKeys_data() {
            return [{ tag: "ScrLk", name: "ScrLk" }, { tag: "PrtSc", name: "PrtSc" },
                    { tag: "Pause", name: "Pause" }, { tag: "short", name: "F1" }]
        }
        function test_labelsFitTheirKeys(data) {
            const fixture = createTemporaryObject(lonelyLabelComponent, window)
            fixture.key.name = data.name
            fixture.labels.keys = [fixture.key]
            let image = null
            tryVerify(() => { image = grabImage(fixture); return image.red(30, 20) >= 0 })
            let left = fixture.width, right = -1
            for (let x = 0; x < fixture.width; ++x) {
                for (let y = 0; y < fixture.height; ++y) {
                    if (image.red(x, y) > 100) {
                        left = Math.min(left, x)
                        right = Math.max(right, x)
                    }
                }
            }
            verify(right >= 0, "no label painted")
            const faceLeft = fixture.key.x + 3, faceRight = fixture.key.x + fixture.key.width - 3
            verify(left >= faceLeft && right < faceRight, data.name + " spans " + left + "-" + right)
            if (data.name === "F1")
                verify(right - left >= 10, "F1 was shrunk to " + (right - left + 1) + " px")
        }

        // Rows from the top, numbered in posYId; the script walks even rows left to right
        // and odd rows right to left, ending each row with -1.
        function test_rowScript_data() {
            return [
                { tag: "small layout", hwDef: definition(smallKeys),
                  script: [0, 1, 2, -1, 12, 11, 10, -1, 20, 21, -1],
                  laser: [["002", "001", "000"], ["012", "011", "010"], ["021", "020"]] },
                // The keypad's tall + (111) and Enter (118) must not pull Caps Lock (51)
                // into Tab's (35) row or the left Ctrl (84) into the left Shift's (67).
                { tag: "shipped layout", hwDef: shippedHWDef, rows: 6,
                  sameRow: [[35, 111], [67, 118]], otherRows: [[35, 51], [67, 84]] },
            ]
        }

        function test_rowScript(data) {
            const preview = makePreview(data.hwDef, 0x02)
            const ctl = preview.ctl
            const script = ctl.rowScript
            if (data.script !== undefined) {
                compare(script, data.script)
                compare(ctl.laserRows, data.laser)
            }
            if (data.rows !== undefined) {
                compare(script.filter(m => m === -1).length, data.rows)
                compare(ctl.laserRows.length, data.rows)
                compare(Math.max(...preview.model.keys.map(k => k.posYId)), data.rows - 1)
                const rowOf = m => preview.model.getKey[m].posYId
                for (const [a, b] of data.sameRow)
                    compare(rowOf(a), rowOf(b), a + " and " + b)
                for (const [a, b] of data.otherRows)
                    verify(rowOf(a) !== rowOf(b), a + " and " + b)
            }
            // Every key once, and only keys between the markers.
            compare(script.filter(m => m !== -1).sort((a, b) => a - b),
                    preview.model.keys.map(k => k.matrix).sort((a, b) => a - b))
        }

        // 0x02 lights the script's keys one per tick; a row end passed moves the cycling
        // colour on.
        function test_rowScriptPlays() {
            const preview = makePreview(definition(smallKeys), 0x02, { colorIndex: 7 })
            const at = m => preview.model.getKey[m]
            ticks(preview, 3)
            compare(litMatrices(preview), [0, 1, 2])
            compare(working(at(2)), [255, 0, 0])
            compare(preview.ctl.loopIndex, 1) // the end of row 0 was passed
            ticks(preview, 1)
            compare(working(at(12)), [0, 255, 0])
            compare(at(12)._Alpha, preview.ctl.bind_A)
            compare(at(0)._Alpha, 255 - 3 * Math.round(255 / 20)) // faded on each tick since
        }

        // Colour index 7 (cycling) on 0x00: every key takes the next colour of the set
        // each tick.
        function test_staticCyclesEveryKey() {
            const preview = makePreview(definition(smallKeys), 0x00, { colorIndex: 7, brightnessLV: 7 })
            const set = preview.ctl.colorSet
            for (let tick = 0; tick <= 8; ++tick) {
                const c = set[tick % 7]
                for (const key of preview.model.keys)
                    compare(shown(key), [c[0], c[1], c[2], 255], "tick " + tick + ", key " + key.name)
                preview.ctl.tick()
            }
        }

        function test_breathing() {
            const preview = makePreview(definition(smallKeys), 0x01, { colorIndex: 3, brightnessLV: 7 })
            const key = preview.model.keys[0]
            compare(shown(key), [0, 0, 255, 0])
            ticks(preview, 50)
            compare(preview.ctl.count, 50)
            compare(shown(key), [0, 0, 255, 250])
            ticks(preview, 1)
            compare(shown(key)[3], 255)
            ticks(preview, 51)
            compare(preview.ctl.count, 0)
            compare(shown(key), [0, 0, 255, 0])
        }

        // Keys with centres at x0, halfway and at the end of the keyboard.
        function test_wavePictures_data() {
            const row = [[0, 0, 1, "L", 0, 4], [100, 0, 1, "M", 1, 5], [200, 0, 1, "R", 2, 6]]
            return [
                { tag: "0x06", effect: 0x06, hwDef: definition(row),
                  colours: [[255, 0, 0], [0, 127, 127], [255, 0, 0]] },
                { tag: "0x0A", effect: 0x0A, hwDef: definition(row),
                  colours: [[255, 0, 0], [0, 0, 255], [255, 0, 0]] },
                { tag: "0x0A, quarter", effect: 0x0A,
                  hwDef: definition([row[0], [50, 0, 1, "Q", 1, 5], row[2]]),
                  colours: [[255, 0, 0], [0, 255, 0], [255, 0, 0]] },
            ]
        }

        function test_wavePictures(data) {
            const preview = makePreview(data.hwDef, data.effect)
            const picture = data.effect === 0x06 ? preview.ctl.wavePicture06 : preview.ctl.wavePicture0A
            compare(picture.length, 3 * 128)
            compare(picture.slice(0, 9), [].concat(...data.colours))
            compare(picture.slice(9).filter(v => v !== 0), []) // no key, no colour
            compare(preview.model.keys.map(working), data.colours)
            compare(shown(preview.model.keys[0])[3], preview.ctl.bind_A)
            // A tick moves every key's colour on.
            preview.ctl.tick()
            compare(working(preview.model.keys[0]), [239, 0, 16])
        }

        function test_colourShift_data() {
            return [
                { tag: "right: red to blue", direct: 1, from: [255, 0, 0], to: [239, 0, 16] },
                { tag: "right: red and blue", direct: 3, from: [100, 0, 50], to: [84, 0, 66] },
                { tag: "right: green to red", direct: 1, from: [0, 255, 0], to: [16, 239, 0] },
                { tag: "right: blue to green", direct: 1, from: [0, 0, 255], to: [0, 16, 239] },
                { tag: "right: held within 0-255", direct: 0, from: [8, 0, 250], to: [0, 0, 255] },
                { tag: "left: red to green", direct: 2, from: [255, 0, 0], to: [239, 16, 0] },
                { tag: "left: green to blue", direct: 4, from: [0, 255, 0], to: [0, 239, 16] },
                { tag: "left: blue to red", direct: 2, from: [0, 0, 255], to: [16, 0, 239] },
                { tag: "left: green and blue", direct: 2, from: [0, 100, 60], to: [0, 84, 76] },
            ]
        }

        function test_colourShift(data) {
            const c = { _R: data.from[0], _G: data.from[1], _B: data.from[2] }
            PreviewMath.shiftColour(c, data.direct)
            compare([c._R, c._G, c._B], data.to)
        }

        // A press on B starts runs to both ends of its row; when one record has run its
        // whole way, every record goes, and none of their keys stays lit.
        function test_laserRunEnds() {
            const preview = makePreview(definition(smallKeys), 0x05, { brightnessLV: 7 })
            const ctl = preview.ctl
            press(preview, 5) // B, middle of row 0
            compare(ctl.laserRuns.length, 1)
            compare(ctl.laserRuns[0].runs, [[1, 2], [1, 0]])
            ctl.tick()
            compare(litMatrices(preview), [1])
            press(preview, 10) // G, row 2: a record of its own
            ctl.tick()
            compare(litMatrices(preview), [0, 1, 2, 20])
            compare(ctl.laserRuns.length, 2)
            ctl.tick() // B's runs are done: all records end, G's unfinished one too
            compare(ctl.laserRuns.length, 0)
            compare(litMatrices(preview), [])
        }

        function test_fourthRippleReplacesOldest() {
            const preview = makePreview(definition(smallKeys), 0x09)
            const ctl = preview.ctl
            const at = m => preview.model.getKey[m]
            for (const code of [4, 5, 6])
                press(preview, code)
            ctl.tick()
            compare(litMatrices(preview), [0, 1, 2]) // each circle lights its own key first
            press(preview, 10) // G replaces A's circle
            const centres = ctl.rippleCircles.map(c => [c.x, c.y, c.r, c.active])
            compare(centres, [[at(20).x0, at(20).y0, 0, true], [at(1).x0, at(1).y0, 15, true],
                              [at(2).x0, at(2).y0, 15, true]])
            compare(ctl.loopCircleIndex, 1)
        }

        // Paths first, one step per tick from both ends; then a circle grows from the
        // middle of H, Y, U and J.
        function test_vortex() {
            const preview = makePreview(shippedHWDef, 0x0B, { brightnessLV: 7 })
            const at = m => preview.model.getKey[m]
            preview.ctl.tick()
            compare(litMatrices(preview), [0, 115])
            compare(at(0)._Alpha, 255)
            ticks(preview, 16)
            verify(at(41)._Alpha === 255 && at(58)._Alpha === 255) // step 16 of both paths
            compare(at(0)._Alpha, 0) // faded out long since
            compare(preview.ctl.vortexCircles[0].x, 237)
            compare(preview.ctl.vortexCircles[0].y, 105)
            ticks(preview, 3) // radius 0, 15, then 30: the ring from 15 to 30 holds all four
            for (const m of [57, 41, 42, 58])
                compare(at(m)._Alpha, 255, "matrix " + m)
            compare(preview.ctl.vortexCircles[0].r, 45)
        }

        // A usage without a matrix position changes nothing, whatever the effect.
        function test_keyWithoutPosition_data() {
            return [{ tag: "0x03", effect: 0x03 }, { tag: "0x05", effect: 0x05 }, { tag: "0x09", effect: 0x09 }]
        }

        function test_keyWithoutPosition(data) {
            const preview = makePreview(definition(smallKeys), data.effect)
            const ctl = preview.ctl
            const before = JSON.stringify([ctl.laserRuns, ctl.rippleCircles, ctl.loopCircleIndex, ctl.loopIndex])
            press(preview, noMatrixCode)
            ctl.tick()
            compare(JSON.stringify([ctl.laserRuns, ctl.rippleCircles, ctl.loopCircleIndex, ctl.loopIndex]), before)
            compare(litMatrices(preview), [])
            // The same press on a key with a position does light it.
            press(preview, 4)
            ctl.tick()
            compare(litMatrices(preview), [0])
        }

        // Timer intervals: the table, 0x08's formula, and codes without a procedure of
        // their own taking 0x00's.
        function test_timerInterval_data() {
            return [
                { tag: "0x00 slowest", effect: 0x00, speedLV: 7, interval: 2400 },
                { tag: "0x01", effect: 0x01, speedLV: 4, interval: 96 },
                { tag: "0x06 fastest", effect: 0x06, speedLV: 4, interval: 42 },
                { tag: "0x09", effect: 0x09, speedLV: 5, interval: 40 },
                { tag: "0x08 formula", effect: 0x08, speedLV: 4, interval: 60 },
                { tag: "0x08 level 1", effect: 0x08, speedLV: 1, interval: 30 },
                { tag: "user picture", effect: 0x35, speedLV: 6, interval: 2100 },
                { tag: "none", effect: -1, speedLV: 4, interval: 1500 },
                { tag: "level 0", effect: 0x02, speedLV: 0, interval: 0 },
            ]
        }

        function test_timerInterval(data) {
            compare(PreviewMath.timerInterval(data.effect, data.speedLV), data.interval)
        }

        // 0x08 may light any key, the last one too.
        function test_randomKeyIndex_data() {
            return [
                { tag: "lowest", random: 0, index: 0 },
                { tag: "middle", random: 0.5, index: 52 },
                { tag: "highest", random: 0.99999, index: 103 },
            ]
        }

        function test_randomKeyIndex(data) {
            compare(PreviewMath.randomKeyIndex(data.random, 104), data.index)
        }

        // The one timer runs only while the preview is shown, and picks up where it was.
        function test_timerOnlyWhileShown() {
            const preview = makePreview(definition(smallKeys), 0x01)
            const ctl = preview.ctl
            verify(!ctl.timer.running)
            ctl.speedLV = 1 // 16 ms
            verify(ctl.timer.running)
            tryVerify(() => ctl.count >= 3)
            ctl.shown = false
            verify(!ctl.timer.running)
            const count = ctl.count
            ctl.shown = true
            compare(ctl.count, count)
            tryVerify(() => ctl.count > count)
            ctl.play(0x07)
            verify(ctl.timer.running)
            compare(ctl.timer.interval, 15)
        }
    }
}
