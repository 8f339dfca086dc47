import QtQuick
import QtTest
import modules.qml

// The colour page and the backlighting page on their own, with the stand-in view
// answering stored values as texts, as the real files do: what a stored record shows,
// what apply sends, reset, painting user pictures and the palette.
Item {
    id: window
    width: 760
    height: 450

    Component { id: colourPageComponent; Page_Color {} }
    Component { id: backlightPageComponent; Page_BackLighting {} }
    SignalSpy { id: protectSpy; target: Scene; signalName: "protectRequested" }

    TestCase {
        id: testCase
        name: "Lighting"
        when: windowShown

        // Three 1u keys in a row at matrix positions 1, 2 and 3, and one far below at 40.
        readonly property var hwDef: [4, 128,
            0, 0, 1, "A", 1, 4,
            31, 0, 1, "B", 2, 5,
            62, 0, 1, "C", 3, 6,
            0, 150, 1, "D", 40, 7]
        // A stored record and colour set, as texts.
        readonly property var storedRecord: ["1", "15", "4", "0", "2", "17", "99"]
        readonly property var storedColours: ["10", "20", "30", "40", "50", "60", "70", "80", "90",
                                              "100", "110", "120", "130", "140", "150", "160", "170",
                                              "180", "190", "200", "210"]
        property var page: null

        function init() {
            failOnWarning(/.*/)
            Scene.view = ui_View
            Scene.animation_speed = 10
            ui_View.reset()
            ui_View.setAnswer("ui_88H_GetLEDType", storedRecord)
            ui_View.setAnswer("ui_B0H_GetColor", storedColours)
            ui_View.setAnswer("ui_92H_GetUserPicture", new Array(512).fill("0"))
            protectSpy.clear()
        }

        function cleanup() {
            Scene.animation_speed = 800
        }

        function openColourPage() {
            page = createTemporaryObject(colourPageComponent, window)
            verify(page)
            page.initUI(true, hwDef)
            verify(page.preview.model.keys.length === 4)
            return page
        }

        function openBacklightPage() {
            page = createTemporaryObject(backlightPageComponent, window)
            verify(page)
            page.initUI()
            return page
        }

        function child(name, parent) {
            const found = findChild(parent || page, name)
            verify(found, name)
            return found
        }

        function clickApply() { mouseClick(child("applyButton", child("resetApply"))) }
        function clickReset() { mouseClick(child("resetButton", child("resetApply"))) }

        // A four-segment slider released over segment `position` (1 … 4).
        function slideTo(slider, position) {
            mouseClick(slider, position * 35 - 10, 7)
            compare(slider.currentIndex, position)
        }

        function sentRecord() { return Array.from(ui_View.argsOf("ui_08H_SetLEDType")) }

        // -------- colour page --------

        // Controls set by real clicks; apply sends the page's values with the stored
        // backlight bytes, stores the colours and the five pictures (only the active one
        // with option 0, which sends it to the keyboard).
        function test_applySendsTheRecord_data() {
            return [
                { tag: "induction brighten, cycling", first: 1, second: 6, brightness: 3, speed: 2,
                  wheel: 2, loop: true, record: [0x06, 45, 3, 1, 7, 17, 99], options: [255, 255, 255, 255, 255] },
                { tag: "user picture 3, colour 2", first: 0, second: 2, brightness: 4, speed: 4,
                  wheel: 0, swatch: 2, record: [0x35, 60, 1, 0, 2, 17, 99], options: [255, 255, 0, 255, 255] },
                { tag: "static, darkest, slowest", first: 1, second: 0, brightness: 0, speed: 1,
                  wheel: 0, swatch: 0, record: [0x00, 0, 4, 0, 0, 17, 99], options: [255, 255, 255, 255, 255] }
            ]
        }

        function test_applySendsTheRecord(data) {
            openColourPage()
            // The colour first: induction brightening has no colour controls.
            if (data.loop)
                mouseClick(child("loopBox"))
            else
                mouseClick(child("swatch" + data.swatch))
            child("firstList").choose(data.first)
            child(data.first === 0 ? "paintList" : "effectList").choose(data.second)
            if (data.brightness === 0)
                mouseClick(child("brightnessSlider"), 0, 7)
            else
                slideTo(child("brightnessSlider"), data.brightness)
            compare(page.brightnessPosition, data.brightness)
            slideTo(child("speedSlider"), data.speed)
            if (data.wheel > 0)
                mouseClick(child("arrow" + data.wheel))
            protectSpy.clear()
            ui_View.reset()
            ui_View.setAnswer("ui_88H_GetLEDType", storedRecord)
            clickApply()

            compare(sentRecord(), data.record)
            compare(Array.from(ui_View.argsOf("ui_30H_SetColor")[0]).map(Number), storedColours.map(Number))
            const pictures = Array.from(ui_View.allArgsOf("ui_12H_SetUserPicture"))
            compare(pictures.map(args => args[0]), [0, 1, 2, 3, 4])
            compare(pictures.map(args => args[1]), data.options)
            compare(pictures.every(args => args[2].length === 512), true)
            // Colours, then pictures, then the record, all kept together: one write of the
            // profile file.
            const order = ui_View.calls.filter(name => name.endsWith("Together")
                                               || (name.startsWith("ui_") && !name.startsWith("ui_88")))
            compare(order.slice(0, 2), ["keepTogether", "ui_30H_SetColor"])
            compare(order.slice(-2), ["ui_08H_SetLEDType", "keptTogether"])
            compare(order.filter(name => name.endsWith("Together")).length, 2)
            compare(Array.from(protectSpy.signalArguments, args => args[0]), [1600, 100])
        }

        // What a stored record shows. Brightness above 63 leaves the slider; a type no
        // selector offers (0x0C has no EFFECTS position either) clears the first selector
        // and disables brightness, colours, reset and apply; a colour above 7 wraps.
        function test_storedRecordShown_data() {
            return [
                { tag: "wave", record: ["2", "30", "3", "1", "4", "0", "0"], first: 1, effect: 0x02,
                  brightness: 2, speed: 2, wheel: 2, colour: 4, known: true, colours: true },
                { tag: "user picture 5", record: ["55", "60", "1", "0", "7", "0", "0"], first: 0, effect: 0x37,
                  brightness: 4, speed: 4, wheel: 1, colour: 7, known: true, colours: true },
                { tag: "brightness 200 kept", record: ["4", "200", "5", "3", "9", "0", "0"], first: 1, effect: 0x04,
                  brightness: 1, speed: 1, wheel: 2, colour: 1, known: true, colours: false },
                { tag: "speed 0", record: ["6", "45", "0", "0", "0", "0", "0"], first: 1, effect: 0x06,
                  brightness: 3, speed: 1, wheel: 1, colour: 0, known: true, colours: false },
                { tag: "type 0x10", record: ["16", "60", "2", "0", "3", "0", "0"], first: -1, effect: -1,
                  brightness: 4, speed: 3, wheel: 1, colour: 3, known: false, colours: false },
                { tag: "type 0x0C", record: ["12", "60", "2", "0", "3", "0", "0"], first: -1, effect: -1,
                  brightness: 4, speed: 3, wheel: 1, colour: 3, known: false, colours: false }
            ]
        }

        function test_storedRecordShown(data) {
            openColourPage() // the stored record leaves brightness at position 1
            compare(page.brightnessPosition, 1)
            ui_View.setAnswer("ui_88H_GetLEDType", data.record)
            page.initUI()
            compare(child("firstList").currentIndex, data.first)
            compare(page.effectIndex, data.effect)
            compare(page.brightnessPosition, data.brightness)
            compare(page.speedPosition, data.speed)
            compare(page.wheelPosition, data.wheel)
            compare(page.lvColorIndex.currentIndex, data.colour)
            compare(child("brightnessSlider").enabled, data.known)
            compare(child("resetApply").enabled, data.known)
            compare(page.lvColorIndex.enabled, data.colours)
            compare(child("palette").enabled, data.colours)
            if (data.colour < 7)
                compare([page._Palette._R, page._Palette._G, page._Palette._B],
                        page.lvColorIndex.colorSet[data.colour])
        }

        // Choosing PAINTING or EFFECTS clears the other two selectors.
        function test_firstSelectorClears() {
            openColourPage()
            compare(page.effectIndex, 0x01)
            child("firstList").choose(0)
            compare(page.effectIndex, -1)
            compare(child("effectList").currentIndex, -1)
            child("paintList").choose(1)
            compare(page.effectIndex, 0x34)
            child("firstList").choose(1)
            compare(page.effectIndex, -1)
            compare(child("paintList").currentIndex, -1)
        }

        // Reset loads the factory colours and record into the page, blanks the pictures
        // and neither stores nor sends anything.
        function test_reset() {
            ui_View.setAnswer("ui_92H_GetUserPicture", new Array(512).fill("9"))
            openColourPage()
            compare(page.preview.getPic(3)[5], 9)
            ui_View.reset()
            ui_View.setAnswerFor("loadDefaultProfile", "color/color", new Array(21).fill("200"))
            ui_View.setAnswerFor("loadDefaultProfile", "color/ledType", ["10", "0", "1", "1", "5", "0", "0"])
            clickReset()
            compare(page.effectIndex, 0x0A)
            compare(page.brightnessPosition, 0)
            compare(page.speedPosition, 4)
            compare(page.wheelPosition, 2)
            compare(page.lvColorIndex.currentIndex, 5)
            compare(page.lvColorIndex.colorSet[6], [200, 200, 200])
            compare([1, 2, 3, 4, 5].every(n => page.preview.getPic(n).every(v => v === 0)), true)
            compare(ui_View.calls.filter(name => name.indexOf("Set") >= 0), [])
            compare(Array.from(protectSpy.signalArguments, args => args[0]), [800])
        }

        // Painting: the keys a drag touches get the option's mode and the palette's
        // colour in the active user picture; a drag touching no key unselects all and
        // paints nothing.
        function test_painting_data() {
            return [
                { tag: "breathing, cycling", option: 1, loop: true, from: [5, 5], to: [40, 20], painted: [1, 2], mode: 0x27 },
                { tag: "static, one colour", option: 0, loop: false, from: [70, 10], to: [70, 10], painted: [3], mode: 0x10 },
                { tag: "static, cycling", option: 0, loop: true, from: [40, 5], to: [70, 5], painted: [2, 3], mode: 0x17 },
                { tag: "neon, cycling", option: 2, loop: true, from: [5, 5], to: [80, 5], painted: [1, 2, 3], mode: 0x30 },
                { tag: "neon, one colour", option: 2, loop: false, from: [5, 160], to: [6, 170], painted: [40], mode: 0x30 },
                { tag: "no key touched", option: 0, loop: false, from: [300, 60], to: [400, 120], painted: [], mode: 0 }
            ]
        }

        function test_painting(data) {
            openColourPage()
            child("firstList").choose(0)
            child("paintList").choose(1) // 0x34: picture 2
            mouseClick(child("check" + data.option, child("paintOptions")))
            if (data.loop)
                mouseClick(child("loopBox"))
            else
                mouseClick(child("swatch1"))
            page._Palette.setColour(200, 100, 40)
            // A first selection (C), to see that the next one replaces it.
            const area = child("paintArea")
            mouseClick(area, 70, 5)
            compare(page.preview.getPic(2).slice(12, 16), [data.mode || 0x10, 200, 100, 40]) // the last row paints static
            page.preview.setPic(2, new Array(512).fill(0))

            mousePress(area, data.from[0], data.from[1])
            mouseMove(area, data.to[0], data.to[1], -1, Qt.LeftButton)
            compare(child("selectionRect").visible, true)
            mouseRelease(area, data.to[0], data.to[1])
            compare(child("selectionRect").visible, false)

            const keys = page.preview.model.keys
            compare(keys.filter(k => k.isSelect).map(k => k.matrix), data.painted)
            const picture = page.preview.getPic(2)
            const colour = [200, 100, 40]
            for (const m of [1, 2, 3, 40]) {
                const expected = data.painted.indexOf(m) >= 0 ? [data.mode].concat(colour) : [0, 0, 0, 0]
                compare(picture.slice(4 * m, 4 * m + 4), expected, "matrix " + m)
            }
            compare(picture.filter(v => v !== 0).length, 4 * data.painted.length)
        }

        // Painting strokes are undone and made again one by one; apply starts a new
        // history.
        function test_paintingUndo() {
            openColourPage()
            child("firstList").choose(0)
            child("paintList").choose(1) // picture 2
            page._Palette.setColour(200, 100, 40)
            const area = child("paintArea")
            const stages = [Array.from(page.preview.getPic(2))]
            mouseClick(area, 70, 5)
            stages.push(Array.from(page.preview.getPic(2)))
            page._Palette.setColour(1, 2, 3)
            mouseClick(area, 5, 5)
            stages.push(Array.from(page.preview.getPic(2)))
            verify(String(stages[0]) !== String(stages[1]) && String(stages[1]) !== String(stages[2]))

            verify(page.undo())
            compare(Array.from(page.preview.getPic(2)), stages[1])
            verify(page.undo())
            compare(Array.from(page.preview.getPic(2)), stages[0])
            verify(!page.undo())
            verify(page.redo())
            verify(page.redo())
            compare(Array.from(page.preview.getPic(2)), stages[2])
            page.apply(false)
            verify(!page.undo())
        }

        // Nothing is painted outside PAINTING; an effect keeps the keys unselected.
        function test_noPaintingOnEffects() {
            openColourPage()
            mousePress(child("paintArea"), 5, 5)
            mouseRelease(child("paintArea"), 80, 5)
            compare(page.preview.model.keys.some(k => k.isSelect), false)
        }

        // The colour strip's levels at presses down the upright strip (129 px): the
        // palette and the current swatch take them.
        function test_colourStrip_data() {
            return [
                { tag: "top", y: 0, rgb: [0, 0, 0] },
                { tag: "red", y: 16, rgb: [255, 0, 0] },
                { tag: "red to yellow", y: 24, rgb: [255, 128, 0] },
                { tag: "yellow to green", y: 36, rgb: [191, 255, 0] },
                { tag: "cyan to blue", y: 72, rgb: [0, 127, 255] },
                { tag: "blue to magenta", y: 84, rgb: [64, 0, 255] },
                { tag: "magenta to white", y: 100, rgb: [255, 64, 255] },
                { tag: "white to black", y: 120, rgb: [127, 127, 127] },
                { tag: "foot", y: 128, rgb: [0, 0, 0] }
            ]
        }

        function test_colourStrip(data) {
            openColourPage()
            mouseClick(child("swatch3"))
            const strip = child("colourStrip")
            compare(strip.height, 129)
            mouseClick(strip, 8, data.y)
            compare([page._Palette._R, page._Palette._G, page._Palette._B], data.rgb)
            compare(page.lvColorIndex.colorSet[3], data.rgb)
            compare(page.lvColorIndex.colorSet[2], [70, 80, 90]) // the others stay
        }

        // With the loop box ticked the palette changes no swatch.
        function test_paletteLeavesSwatchesWhileCycling() {
            openColourPage()
            mouseClick(child("loopBox"))
            const before = page.lvColorIndex.colorSet
            mouseClick(child("colourStrip"), 8, 16)
            compare(page.lvColorIndex.colorSet, before)
            mouseClick(child("loopBox")) // clicking the ticked box keeps it ticked
            compare(page.lvColorIndex.currentIndex, 7)
            compare(child("loopBox").isSelect, true)
        }

        // A value typed into a palette field and not yet confirmed is taken by APPLY
        // (whose click leaves the focus in the field), by RESET and by hiding the page.
        function test_typedValueTaken_data() {
            return [{ tag: "apply" }, { tag: "reset" }, { tag: "hidden" }]
        }

        function test_typedValueTaken(data) {
            openColourPage()
            mouseClick(child("swatch1"))
            const field = child("field", child("inputR"))
            mouseClick(field)
            verify(field.activeFocus)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick("1")
            keyClick("2")
            ui_View.setAnswerFor("loadDefaultProfile", "color/ledType", ["3", "0", "1", "1", "1", "0", "0"])
            if (data.tag === "apply") {
                clickApply()
                verify(field.activeFocus)
                compare(Array.from(ui_View.argsOf("ui_30H_SetColor")[0]).slice(3, 6).map(Number), [12, 50, 60])
            } else if (data.tag === "reset") {
                clickReset() // the factory record chooses colour 1 again, as edited
            } else {
                page.visible = false
            }
            compare(page._Palette._R, 12)
            if (data.tag !== "apply")
                compare(page.lvColorIndex.colorSet[1][0], 12)
        }

        // -------- backlighting page --------

        // Effect 2, brightness 7, speed 1, colour 7 (loop), wheel 2 pack into 0xE2 and
        // 0x7F beside the stored first five values; read back they give the same positions.
        function test_backlightPacking() {
            openBacklightPage()
            mouseClick(child("check2", child("effectGroup")))
            mouseClick(child("brightnessSlider"), 139, 7)
            slideTo(child("speedSlider"), 1)
            mouseClick(child("loopBox"))
            mouseClick(child("arrow2"))
            clickApply()
            compare(sentRecord(), [1, 15, 4, 0, 2, 0xE2, 0x7F])
            compare(protectSpy.count, 0) // no busy protection

            const second = createTemporaryObject(backlightPageComponent, window)
            ui_View.setAnswer("ui_88H_GetLEDType", ["1", "15", "4", "0", "2", "226", "127"])
            second.initUI()
            compare([second.effect, second.brightnessPosition, second.speedPosition,
                     second.lvColorIndex.currentIndex, second.wheelPosition], [2, 7, 1, 7, 2])
        }

        // Decoding bl0 / bl1, at initialisation and reset (speed held to 1 … 4), and the
        // controls each backlight effect enables.
        function test_backlightDecoding_data() {
            return [
                { tag: "effect 0", bl0: "96", bl1: "148", positions: [0, 3, 4, 2, 1], colours: true, wheel: false },
                { tag: "effect 2, left", bl0: "2", bl1: "69", positions: [2, 0, 3, 0, 2], colours: true, wheel: true },
                { tag: "effect 3", bl0: "227", bl1: "6", positions: [3, 7, 2, 0, 1], colours: false, wheel: false },
                { tag: "speed value 0", bl0: "1", bl1: "56", positions: [1, 0, 4, 7, 1], colours: true, wheel: false }
            ]
        }

        function test_backlightDecoding(data) {
            ui_View.setAnswer("ui_88H_GetLEDType", ["0", "0", "0", "0", "0", data.bl0, data.bl1])
            openBacklightPage()
            const shown = () => [page.effect, page.brightnessPosition, page.speedPosition,
                                 page.lvColorIndex.currentIndex, page.wheelPosition]
            compare(shown(), data.positions)
            compare(page.lvColorIndex.enabled, data.colours)
            compare(child("wheel").enabled, data.wheel)

            ui_View.setAnswer("ui_88H_GetLEDType", ["0", "0", "0", "0", "0", "0", "0"])
            page.initUI()
            ui_View.setAnswerFor("loadDefaultProfile", "color/ledType", ["0", "0", "0", "0", "0", data.bl0, data.bl1])
            clickReset()
            compare(shown(), data.positions)
            compare(ui_View.countOf("ui_08H_SetLEDType"), 0)
        }

        // The colours are read again when the page is shown; an empty list leaves them.
        function test_backlightColours() {
            openBacklightPage()
            compare(page.lvColorIndex.colorSet[0], [10, 20, 30])
            ui_View.setAnswer("ui_B0H_GetColor", [])
            page.syncColor()
            compare(page.lvColorIndex.colorSet[6], [190, 200, 210])
            ui_View.setAnswer("ui_B0H_GetColor", new Array(21).fill("4"))
            page.syncColor()
            compare(page.lvColorIndex.colorSet[6], [4, 4, 4])
        }
    }
}
