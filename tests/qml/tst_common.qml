import QtQuick
import QtTest
import modules.qml

// The shared widgets on their own, with the stand-in view and a small key-name table.
Item {
    id: window
    width: 400
    height: 320

    // Somewhere else to put the focus.
    TextInput {
        id: elsewhere
        x: 380
        y: 300
        width: 10
        height: 10
    }

    ListModel {
        id: threeItems
        ListElement { textX: "ONE" }
        ListElement { textX: "TWO" }
        ListElement { textX: "THREE" }
    }

    Component { id: buttonComponent; Button_2state { x: 20; y: 20; source0: Scene.sourceApply0; source1: Scene.sourceApply1 } }
    Component { id: checkboxComponent; Checkbox { x: 20; y: 20; chkStr: "GAMING MODE" } }
    Component { id: sliderComponent; Slider { x: 50; y: 20 } }
    Component { id: framePictureComponent; FramePicture {} }
    Component { id: wholeFrameComponent; Image { source: Scene.sourceFrameBackground } }
    Component { id: dropdownComponent; DropdownList { x: 20; y: 20 } }
    // Something bright and clickable under where a list opens.
    Component { id: underComponent; Rectangle { x: 20; y: 43; width: 151; height: 200; color: "#FF0000"; property int clicks: 0; MouseArea { anchors.fill: parent; onClicked: parent.clicks += 1 } } }
    Component { id: fileListComponent; FileList { x: 20; y: 20 } }
    Component { id: fileListButtonComponent; FileListButton { x: 20; y: 20 } }
    Component { id: keyInputComponent; KeyInput { x: 20; y: 20 } }
    Component { id: keyInput2Component; KeyInput_2 { x: 20; y: 20 } }
    Component { id: comboComponent; ComboBox { x: 20; y: 20 } }
    Component { id: wheelComponent; SteeringWheel { x: 20; y: 20 } }
    Component { id: stripComponent; ColourStrip { x: 20; y: 20 } }
    Component { id: swatchesComponent; ColourSwatches { x: 20; y: 20; colorSet: [[255, 0, 0], [0, 128, 255]] } }
    Component { id: spyComponent; SignalSpy {} }
    Component { id: pairComponent; ResetApplyPair { x: 20; y: 20 } }
    Component { id: contextMenuComponent; ContextMenu { entries: threeItemsAsLabels } }
    ListModel {
        id: threeItemsAsLabels
        ListElement { label: "LOAD" }
        ListElement { label: "SAVE" }
        ListElement { label: "RESET" }
    }

    // The one key-name lookup the widgets use.
    KeyCodeString { id: keyNames }

    TestCase {
        id: testCase
        name: "Common"
        when: windowShown

        readonly property var names: ["A", "B", "C", "D", "L-CTRL"]
        readonly property var codes: [4, 5, 6, 7, 0xE0]
        readonly property int unnamed: 0x99

        function init() {
            failOnWarning(/.*/)
            Scene.view = ui_View
            Scene.animation_speed = 10
            keyNames.initUI([0, 0], names, codes)
            Scene.keyCodeString = keyNames
            ui_View.reset()
            elsewhere.forceActiveFocus()
        }

        function cleanup() {
            Scene.keyCodeString = null
            Scene.animation_speed = 800
        }

        function make(component, properties) {
            const item = createTemporaryObject(component, window, properties || {})
            verify(item)
            return item
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        // Arguments of emission `i` of a spy, as an array.
        function args(signalSpy, i) {
            return Array.from(signalSpy.signalArguments[i])
        }

        function child(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }

        // The click sound must already have played when the widget's signal arrives.
        function soundsAtSignal(item) {
            const seen = []
            item.clicked.connect(() => seen.push(ui_View.countOf("playMedia_Index")))
            return seen
        }

        function test_buttonClick_data() {
            return [
                { tag: "enabled", enabled: true, clicks: 1 },
                { tag: "disabled", enabled: false, clicks: 0 }
            ]
        }

        function test_buttonClick(data) {
            const button = make(buttonComponent, { enabled: data.enabled })
            const clicked = spy(button, "clicked")
            const sounds = soundsAtSignal(button)
            compare(button.width, 21)
            compare(button.opacity, data.enabled ? 1.0 : 0.2)
            mouseClick(button)
            compare(clicked.count, data.clicks)
            compare(ui_View.countOf("playMedia_Index"), data.clicks)
            if (data.enabled) {
                compare(ui_View.argsOf("playMedia_Index"), [0x04])
                compare(sounds, [1])
            }
        }

        function test_checkboxToggles() {
            const box = make(checkboxComponent)
            const clicked = spy(box, "clicked")
            const sounds = soundsAtSignal(box)
            mouseClick(box)
            compare(box.isSelect, true)
            mouseClick(box)
            compare(box.isSelect, false)
            compare(clicked.count, 2)
            compare(args(clicked, 0), [true])
            compare(args(clicked, 1), [false])
            compare(sounds, [1, 2])
            compare(ui_View.argsOf("playMedia_Index"), [0x04])
        }

        // A press inside the bar, released at x (window x = 50 + x); the index is the
        // segment the release falls in, held to the bar and to minIndex.
        function test_sliderRelease_data() {
            return [
                { tag: "seven: left end", lightSpeed: false, minIndex: 0, x: 0, index: 0 },
                { tag: "seven: first pixel", lightSpeed: false, minIndex: 0, x: 1, index: 1 },
                { tag: "seven: end of segment 1", lightSpeed: false, minIndex: 0, x: 20, index: 1 },
                { tag: "seven: start of segment 2", lightSpeed: false, minIndex: 0, x: 21, index: 2 },
                { tag: "seven: right end", lightSpeed: false, minIndex: 0, x: 140, index: 7 },
                { tag: "seven: beyond the right", lightSpeed: false, minIndex: 0, x: 300, index: 7 },
                { tag: "seven: beyond the left", lightSpeed: false, minIndex: 0, x: -40, index: 0 },
                { tag: "seven: minIndex holds", lightSpeed: false, minIndex: 1, x: 0, index: 1 },
                { tag: "four: end of segment 1", lightSpeed: true, minIndex: 0, x: 35, index: 1 },
                { tag: "four: start of segment 2", lightSpeed: true, minIndex: 0, x: 36, index: 2 },
                { tag: "four: segment 3", lightSpeed: true, minIndex: 0, x: 105, index: 3 },
                { tag: "four: segment 4", lightSpeed: true, minIndex: 0, x: 106, index: 4 },
                { tag: "four: beyond the right", lightSpeed: true, minIndex: 0, x: 300, index: 4 },
                { tag: "four: minIndex beyond the left", lightSpeed: true, minIndex: 1, x: -40, index: 1 },
                { tag: "four: minIndex below the release", lightSpeed: true, minIndex: 1, x: 80, index: 3 }
            ]
        }

        function test_sliderRelease(data) {
            const slider = make(sliderComponent, { isLight_Speed: data.lightSpeed, minIndex: data.minIndex })
            const clicked = spy(slider, "sliderClicked")
            compare(slider.currentIndex, 7)
            mousePress(slider, 70, 7)
            mouseRelease(slider, data.x, 7)
            compare(slider.currentIndex, data.index)
            compare(clicked.count, 1)
            compare(args(clicked, 0), [data.index])
            compare(child(slider, "fillers").count, data.index)
        }

        function test_sliderLightsNoMoreThanItsSegments() {
            const slider = make(sliderComponent, { isLight_Speed: true })
            compare(child(slider, "fillers").count, 4)
            slider.currentIndex = 2
            compare(child(slider, "fillers").count, 2)
        }

        // Opens the list by its field and waits for the slide to end.
        function openList(list) {
            const opened = spy(list, "listOpened")
            mouseClick(list)
            compare(opened.count, 1)
            verify(list.isOpen)
            tryCompare(child(list, "list"), "y", 0)
        }

        function rowPoint(list, row) {
            return { x: 30, y: list.height + row * 20 + 10 }
        }

        // Each word stands whole at the scene's text size in its half of the frame: the
        // frame widens to the left for a long word, keeping its place on the page.
        function test_resetApplyWordsStayInTheirHalves_data() {
            return [{ tag: "English", reset: "RESET", apply: "APPLY" },
                    { tag: "German", reset: "ZURÜCKSETZEN", apply: "ÜBERNEHMEN" }]
        }
        function test_resetApplyWordsStayInTheirHalves(data) {
            const strings = []
            strings[77] = data.reset
            strings[107] = data.apply
            Scene.globalSetting_stringList = strings
            const pair = make(pairComponent)
            const frame = child(pair, "pairFrame")
            const resetWord = child(pair, "resetWord")
            const applyWord = child(pair, "applyWord")
            const apply = child(pair, "applyButton")
            tryVerify(() => resetWord.contentWidth > 0)
            for (const word of [resetWord, applyWord]) {
                verify(!word.truncated, word.text + " is cut")
                compare(word.fontInfo.pixelSize, Scene.globalSetting_size, word.text + " shrank")
            }
            verify(resetWord.x + resetWord.contentWidth <= apply.x,
                   resetWord.x + resetWord.contentWidth + " > " + apply.x)
            verify(applyWord.x + applyWord.contentWidth <= frame.width,
                   applyWord.x + applyWord.contentWidth + " > " + frame.width)
            compare(frame.x + frame.width, pair.width)
            compare(pair.width, 160)
            verify(frame.width >= 160)
            Scene.globalSetting_stringList = []
        }

        // The words are part of their buttons: hovered, the button lights up with them;
        // clicked, the button's click runs (sound and signal); a disabled button's word
        // does nothing.
        function test_resetApplyWordsClickTheirButtons() {
            const pair = make(pairComponent)
            const resets = spy(pair, "resetClicked")
            const applies = spy(pair, "applyClicked")
            const applyWord = child(pair, "applyWord")
            tryVerify(() => applyWord.contentWidth > 0)
            mouseMove(applyWord, 5, 5)
            verify(child(pair, "applyButton").highlighted)
            compare(applyWord.color, Scene.globalSetting_color)
            mouseClick(applyWord, 5, 5)
            mouseClick(child(pair, "resetWord"), 5, 5)
            compare([resets.count, applies.count], [1, 1])
            compare(ui_View.countOf("playMedia_Index"), 2)
            child(pair, "applyButton").enabled = false
            mouseClick(applyWord, 5, 5)
            compare(applies.count, 1)
        }

        // An open list hides what lies under it; Escape closes it, and so does a press
        // elsewhere, which still reaches what it fell on. A list longer than its box
        // shows a scroll bar.
        function test_dropdownIsOpaqueAndClosesOutside() {
            const under = make(underComponent)
            const items = []
            for (let i = 0; i < 12; ++i)
                items.push({ textX: "ENTRY " + i })
            const list = make(dropdownComponent, { mdItems: items })
            openList(list)
            waitForRendering(list)
            const image = grabImage(window)
            const pixel = image.pixel(20 + 140, 43 + 5 * 20 + 10) // inside a row, right of its text
            verify(pixel.r - pixel.g < 0.03, "the red under the list shows through: " + pixel)
            verify(child(list, "scrollBar").visible)

            keyClick(Qt.Key_Escape)
            verify(!list.isOpen)
            tryVerify(() => !child(list, "list").visible)
            openList(list)
            mouseClick(window, 300, 300)
            verify(!list.isOpen)
            tryVerify(() => !child(list, "list").visible)
            mouseClick(under, 50, 150)
            compare(under.clicks, 1)

            const shortList = make(dropdownComponent, { mdItems: threeItems, x: 200 })
            openList(shortList)
            verify(!child(shortList, "scrollBar").visible)
        }

        // A picture button tells what it does when the pointer rests on it, and stops when
        // it leaves; a name cut short in a list is shown whole.
        function test_tips() {
            const button = make(buttonComponent, { tip: "Apply the changes" })
            const tip = child(button, "tip")
            mouseMove(button, 5, 5)
            tryCompare(tip, "visible", true)
            compare(findChild(tip, "tipText").text, "Apply the changes")
            mouseMove(window, 390, 300)
            verify(!tip.visible)

            const list = make(fileListComponent, { mdItems: [{ textX: "A macro with a name far too long for its row" }, { textX: "Short" }] })
            const nameTip = child(list, "nameTip")
            tryVerify(() => list.rowAt(20, 10) === 0)
            mouseMove(list, 20, 30)
            verify(!nameTip.shown) // a whole name is not offered
            verify(!nameTip.visible)
            mouseMove(list, 20, 10)
            tryCompare(nameTip, "visible", true)
            compare(findChild(nameTip, "tipText").text, "A macro with a name far too long for its row")
            mouseMove(window, 390, 300)
        }

        // Each widget does from the keyboard what a click does, once it has the focus.
        function test_keysWorkTheWidgets() {
            const button = make(buttonComponent)
            const clicks = spy(button, "clicked")
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(clicks.count, 2)

            const box = make(checkboxComponent)
            box.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(box.isSelect)

            const list = make(dropdownComponent, { mdItems: threeItems })
            const chosen = spy(list, "listElementClicked")
            list.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(list.isOpen)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down) // no row below the last
            keyClick(Qt.Key_Return)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], 2)
            verify(!list.isOpen)
            keyClick(Qt.Key_Down)
            verify(list.isOpen)
            keyClick(Qt.Key_Escape)
            verify(!list.isOpen)
            compare(list.getCurIndex(), 2)

            const slider = make(sliderComponent, { currentIndex: 3, minIndex: 1 })
            slider.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(slider.currentIndex, 4)
            for (let k = 0; k < 5; ++k)
                keyClick(Qt.Key_Left)
            compare(slider.currentIndex, 1) // never below its least

            const wheel = make(wheelComponent)
            wheel.forceActiveFocus()
            keyClick(Qt.Key_Left)
            compare(wheel.currentIndex, 4)
            keyClick(Qt.Key_Down)
            compare(wheel.currentIndex, 3)

            const menu = make(contextMenuComponent)
            const picked = spy(menu, "chosen")
            button.forceActiveFocus()
            menu.openAt(7, 100, 100)
            verify(menu.activeFocus)
            keyClick(Qt.Key_Up) // from none to the last
            keyClick(Qt.Key_Down) // round to the first
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(picked, "count", 1)
            compare(Array.from(picked.signalArguments[0]), [1, 7])
            verify(button.activeFocus) // back where it was
        }

        // An armed key field takes the next named key from the hooks, never Enter (which
        // arms it from the keyboard), and keeps Tab from moving the focus meanwhile.
        function test_keyFieldFromTheKeyboard() {
            const field = make(keyInputComponent)
            const next = make(buttonComponent, { x: 200 })
            const complete = spy(field, "inputComplete")
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(field.isSelect)
            Scene.msg_KB(true, 0x28)
            keyClick(Qt.Key_Tab)
            verify(field.activeFocus)
            verify(field.isSelect)
            Scene.msg_KB(true, 5)
            compare(complete.count, 1)
            compare(complete.signalArguments[0][0], 5)
            verify(!field.isSelect)
            keyClick(Qt.Key_Tab)
            verify(next.activeFocus) // disarmed, Tab moves on
        }

        // Controls that show only a picture or a colour say what they are: each wheel arrow
        // the way the lighting runs (two ways, four arrows), each swatch its colour, and an
        // empty list what it is for.
        function test_pictureOnlyControlsHaveTips_data() {
            return [
                { tag: "top arrow", component: wheelComponent, part: "arrow1", text: "To the right" },
                { tag: "right arrow", component: wheelComponent, part: "arrow2", text: "To the left" },
                { tag: "bottom arrow", component: wheelComponent, part: "arrow3", text: "To the right" },
                { tag: "left arrow", component: wheelComponent, part: "arrow4", text: "To the left" },
                { tag: "second swatch", component: swatchesComponent, at: [31, 25], tipName: "swatchTip", text: "Colour 2: 0, 128, 255" },
                { tag: "colour strip", component: stripComponent, at: [5, 20], text: "Press or drag to pick a colour" },
                { tag: "combination's tick", component: comboComponent, part: "confirmButton", text: "Keep these keys" },
                { tag: "empty list", component: fileListButtonComponent, properties: { tip: "The macro this key plays" }, at: [10, 10], text: "The macro this key plays" }
            ]
        }

        function test_pictureOnlyControlsHaveTips(data) {
            const control = make(data.component, data.properties || {})
            const part = data.part ? child(control, data.part) : control
            const tip = child(data.part ? part : control, data.tipName || "tip")
            const at = data.at || [part.width / 2, part.height / 2]
            mouseMove(part, at[0], at[1])
            tryCompare(tip, "visible", true)
            compare(findChild(tip, "tipText").text, data.text)
            mouseMove(window, 390, 300)
            verify(!tip.visible)
        }

        function test_dropdownChoosesEntry() {
            const list = make(dropdownComponent, { mdItems: threeItems })
            const chosen = spy(list, "listElementClicked")
            const closed = spy(list, "listClosed")
            compare(list.getCurIndex(), 0)
            compare(child(list, "fieldText").text, "ONE")
            openList(list)
            const p = rowPoint(list, 2)
            mouseClick(list, p.x, p.y)
            compare(chosen.count, 1)
            compare(args(chosen, 0), [2])
            compare(list.getCurIndex(), 2)
            compare(child(list, "fieldText").text, "THREE")
            verify(!list.isOpen)
            tryCompare(closed, "count", 1)
            // A closed list takes no clicks below its field.
            mouseClick(list, p.x, p.y)
            compare(chosen.count, 1)
        }

        // The frame is drawn in bands: they must show every pixel of the whole picture, in
        // each skin, or a skin drawn outside them loses part of its frame. The bands are
        // made in the first skin and follow a change of skin.
        function test_frameBandsShowTheWholePicture_data() {
            return [{ tag: "skin 1", skin: 1 }, { tag: "skin 2", skin: 2 }]
        }
        function test_frameBandsShowTheWholePicture(data) {
            Scene.skin_No = 1
            const bands = make(framePictureComponent, { visible: false })
            Scene.skin_No = data.skin
            const whole = make(wholeFrameComponent)
            tryCompare(whole, "status", Image.Ready)
            compare([whole.width, whole.height], [1000, 600])
            const expected = grabImage(whole)
            whole.visible = false
            bands.visible = true
            compare(bands.readBands, 4)
            const shown = grabImage(bands)
            Scene.skin_No = 1
            verify(shown.equals(expected), "the bands differ from the whole picture")
        }

        // A closed list makes no rows; opening makes them, closing drops them again.
        function test_dropdownMakesRowsOnlyWhileOpen() {
            const list = make(dropdownComponent, { mdItems: threeItems })
            compare(findChild(list, "row0"), null)
            openList(list)
            compare(child(list, "row2").visible, true)
            const closed = spy(list, "listClosed")
            list.closeList()
            tryCompare(closed, "count", 1)
            compare(findChild(list, "row0"), null)
        }

        function test_dropdownFollowsItsItems() {
            const items = [{ textX: "FIRST" }, { textX: "SECOND" }]
            const list = make(dropdownComponent, { mdItems: items, defaultIndex: 1 })
            compare(child(list, "fieldText").text, "SECOND")
            list.mdItems = threeItems
            threeItems.setProperty(1, "textX", "ZWEI")
            compare(child(list, "fieldText").text, "ZWEI")
            threeItems.setProperty(1, "textX", "TWO")
        }

        function test_dropdownSetCurIndex_data() {
            return [
                { tag: "in range", index: 2, current: 2, text: "THREE" },
                { tag: "none", index: -1, current: -1, text: "" },
                { tag: "past the end", index: 3, current: 0, text: "ONE" },
                { tag: "below -1", index: -2, current: 0, text: "ONE" },
                { tag: "not a number", index: undefined, current: 0, text: "ONE" }
            ]
        }

        function test_dropdownSetCurIndex(data) {
            const list = make(dropdownComponent, { mdItems: threeItems })
            list.setCurIndex(data.index)
            compare(list.getCurIndex(), data.current)
            compare(child(list, "fieldText").text, data.text)
        }

        function test_emptyDropdownOpensWithoutRows() {
            const list = make(dropdownComponent)
            const chosen = spy(list, "listElementClicked")
            compare(child(list, "fieldText").text, "")
            openList(list)
            const p = rowPoint(list, 0)
            mouseClick(list, p.x, p.y)
            compare(chosen.count, 0)
            list.closeList()
            verify(!list.isOpen)
        }

        function test_fileListButtonAsksForItemsWhenOpened() {
            const button = make(fileListButtonComponent, { mdItems: threeItems })
            const update = spy(button, "requestToUpdateList")
            const chosen = spy(button, "listElementClicked")
            compare(button.getCurIndex(), -1)
            openList(button)
            compare(update.count, 1)
            const p = rowPoint(button, 1)
            mouseClick(button, p.x, p.y)
            compare(args(chosen, 0), [1])
            compare(child(button, "fieldText").text, "TWO")
            verify(!button.isOpen)
        }

        function test_fileListClicks_data() {
            return [
                { tag: "left on row 1", button: Qt.LeftButton, y: 30, left: [1], right: [] },
                { tag: "right on row 2", button: Qt.RightButton, y: 50, left: [], right: [2] },
                { tag: "below the rows", button: Qt.LeftButton, y: 150, left: [], right: [] }
            ]
        }

        function test_fileListClicks(data) {
            const list = make(fileListComponent, { mdItems: threeItems })
            const left = spy(list, "listElementClicked")
            const right = spy(list, "listElementRightBtnClicked")
            mouseClick(list, 30, data.y, data.button)
            compare(left.count, data.left.length)
            compare(right.count, data.right.length)
            if (data.left.length)
                compare(args(left, 0), data.left)
            if (data.right.length)
                compare(args(right, 0), data.right)
        }

        // Renaming row 1 ("TWO"): type a name, then end the edit one way or another.
        // Only Return or Enter with a new, non-empty name renames.
        function test_fileListRename_data() {
            return [
                { tag: "Return", typed: "NEW", end: "key", key: Qt.Key_Return, completed: ["TWO", "NEW"], row: "NEW" },
                { tag: "Enter", typed: "NEW", end: "key", key: Qt.Key_Enter, completed: ["TWO", "NEW"], row: "NEW" },
                { tag: "Escape", typed: "NEW", end: "key", key: Qt.Key_Escape, completed: null, row: "TWO" },
                { tag: "focus lost", typed: "NEW", end: "focus", completed: null, row: "TWO" },
                { tag: "stopped", typed: "NEW", end: "stop", completed: null, row: "TWO" },
                { tag: "emptied", typed: "", end: "key", key: Qt.Key_Return, completed: null, row: "TWO" },
                { tag: "no file name characters", typed: "A/B:C", end: "key", key: Qt.Key_Return, completed: ["TWO", "ABC"], row: "ABC" }
            ]
        }

        function test_fileListRename(data) {
            const items = createTemporaryQmlObject(
                "import QtQuick; ListModel { ListElement { textX: 'ONE' } ListElement { textX: 'TWO' } }", testCase)
            const list = make(fileListComponent, { mdItems: items })
            const started = spy(list, "editFileName_start")
            const stopped = spy(list, "editFileName_stop")
            const completed = spy(list, "editFileName_completed")

            list.editFileName(1)
            compare(args(started, 0), [1])
            compare(list.editIndex, 1)
            keyClick(Qt.Key_Backspace)
            for (const c of data.typed)
                keyClick(c)
            if (data.end === "key")
                keyClick(data.key)
            else if (data.end === "focus")
                elsewhere.forceActiveFocus()
            else
                list.stopEditFileName()

            compare(list.editIndex, -1)
            compare(stopped.count, 1)
            compare(completed.count, data.completed ? 1 : 0)
            if (data.completed)
                compare(args(completed, 0), data.completed)
            compare(items.get(1).textX, data.row)
        }

        function test_fileListRenameOutOfRangeIsIgnored() {
            const list = make(fileListComponent, { mdItems: threeItems })
            const started = spy(list, "editFileName_start")
            list.editFileName(3)
            list.editFileName(-1)
            compare(started.count, 0)
            compare(list.editIndex, -1)
        }

        function test_keyInputSet_data() {
            return [
                { tag: "named", code: 4, table: "names", keycode: 4, text: "A" },
                { tag: "no name", code: 0x99, table: "names", keycode: -1, text: "【 KEYS 】" },
                { tag: "empty name", code: 4, table: "empty", keycode: -1, text: "【 KEYS 】" },
                { tag: "no table yet", code: 4, table: "none", keycode: -1, text: "【 KEYS 】" }
            ]
        }

        function test_keyInputSet(data) {
            if (data.table === "empty")
                keyNames.initUI([0, 0], [""], [4])
            else if (data.table === "none")
                Scene.keyCodeString = null
            const input = make(keyInputComponent)
            input.setKeycodeUSB(4)
            input.setKeycodeUSB(data.code)
            compare(input.keycodeUSB, data.keycode)
            compare(child(input, "label").text, data.text)
        }

        // A click arms the field and never changes its key; the next named key pressed
        // becomes its key; a release, a key without a name or a hidden field take nothing;
        // a second click disarms.
        function test_keyInputTakesTheNextKeyPressed() {
            const input = make(keyInputComponent)
            const complete = spy(input, "inputComplete")
            input.setKeycodeUSB(0xE0)
            Scene.msg_KB(true, 4) // not armed
            mouseClick(input)
            verify(input.isSelect)
            compare(input.keycodeUSB, 0xE0)
            compare(child(input, "label").text, "PRESS A KEY")
            Scene.msg_KB(false, 5)
            Scene.msg_KB(true, unnamed)
            compare(complete.count, 0)
            Scene.msg_KB(true, 5)
            verify(!input.isSelect)
            compare(input.keycodeUSB, 5)
            compare(args(complete, 0), [5])
            compare(child(input, "label").text, "B")
            Scene.msg_KB(true, 4)
            compare(input.keycodeUSB, 5)

            mouseClick(input)
            mouseClick(input)
            verify(!input.isSelect)
            mouseClick(input)
            input.visible = false
            verify(!input.isSelect)
            Scene.msg_KB(true, 4)
            compare(input.keycodeUSB, 5)
            compare(complete.count, 1)
        }

        function test_keyInput2CapturesWhileArmed() {
            const input = make(keyInput2Component)
            const complete = spy(input, "inputComplete")
            input.detectKeyboard(true, 4)
            compare(input.keycodeUSB, -1)
            compare(complete.count, 0)
            compare(child(input, "label").text, "KEY【 PRESS ANY 】")

            mouseClick(input)
            verify(input.isSelect)
            input.detectKeyboard(false, 5)
            verify(!input.isSelect)
            compare(input.keycodeUSB, 5)
            compare(child(input, "label").text, "KEY 【 B 】")
            compare(args(complete, 0), [5])
            input.detectKeyboard(true, 6)
            compare(input.keycodeUSB, 5)
            compare(complete.count, 1)

            // A click empties the field and arms it; a key without a name leaves it empty.
            mouseClick(input)
            compare(input.keycodeUSB, -1)
            input.detectKeyboard(true, unnamed)
            compare(input.keycodeUSB, -1)
            compare(args(complete, 1), [-1])

            // A second click disarms.
            mouseClick(input)
            mouseClick(input)
            verify(!input.isSelect)
            input.detectKeyboard(true, 4)
            compare(input.keycodeUSB, -1)
        }

        function test_comboCollectsThreeKeyDowns() {
            const combo = make(comboComponent)
            const cleared = spy(combo, "clearKey")
            const complete = spy(combo, "inputComplete")
            compare(combo.text, "【 COMBO KEYS 】")
            mouseClick(combo, 20, 10)
            compare(cleared.count, 1)
            compare(combo.text, "【 COMBO KEY 】")

            Scene.msg_KB(true, 0xE0)
            Scene.msg_KB(false, 0xE0)
            Scene.msg_KB(true, unnamed)
            compare(combo.text, "L-CTRL")
            Scene.msg_KB(true, 4)
            Scene.msg_KB(true, 5)
            Scene.msg_KB(true, 6)
            compare(combo.text, "L-CTRL+A+B")
            compare([combo.keyCount, combo.keycodeUSB0, combo.keycodeUSB1, combo.keycodeUSB2], [3, 0xE0, 4, 5])

            mouseClick(child(combo, "confirmButton"))
            compare(complete.count, 1)
            compare(args(complete, 0), [0xE0, 4, 5])
            compare(cleared.count, 1)

            // A new capture starts from nothing.
            mouseClick(combo, 20, 10)
            Scene.msg_KB(true, 7)
            compare(combo.text, "D")
            compare([combo.keyCount, combo.keycodeUSB0, combo.keycodeUSB1, combo.keycodeUSB2], [1, 7, 0, 0])

            // Once confirmed, keys pressed anywhere are not added to what was stored.
            mouseClick(child(combo, "confirmButton"))
            Scene.msg_KB(true, 4)
            compare(combo.text, "D")
            compare([combo.keyCount, combo.keycodeUSB0, combo.keycodeUSB1], [1, 7, 0])
        }

        function test_comboTakesNoKeysWhileHidden() {
            const combo = make(comboComponent, { visible: false })
            Scene.msg_KB(true, 4)
            compare(combo.keyCount, 0)
            compare(combo.text, "【 COMBO KEYS 】")
        }

        function test_comboShowsCombination_data() {
            return [
                { tag: "three named", codes: [0xE0, 4, 5], text: "L-CTRL+A+B" },
                { tag: "third without a name", codes: [0xE0, 4, 0], text: "L-CTRL+A" },
                { tag: "second without a name", codes: [0xE0, 0, 5], text: "【 COMBO KEYS 】" },
                { tag: "first without a name", codes: [0x99, 4, 5], text: "【 COMBO KEYS 】" }
            ]
        }

        function test_comboShowsCombination(data) {
            const combo = make(comboComponent)
            combo.setKeycodeUSB(data.codes[0], data.codes[1], data.codes[2])
            compare(combo.text, data.text)
            compare([combo.keycodeUSB0, combo.keycodeUSB1, combo.keycodeUSB2], data.codes)
            // A shown combination is complete until a click starts a new capture.
            Scene.msg_KB(true, 7)
            compare(combo.keycodeUSB0, data.codes[0])
        }

        function test_wheelClick_data() {
            return [
                { tag: "position 1", index: 1 },
                { tag: "position 2", index: 2 },
                { tag: "position 3", index: 3 },
                { tag: "position 4", index: 4 }
            ]
        }

        function test_wheelClick(data) {
            const wheel = make(wheelComponent, { currentIndex: data.index === 1 ? 2 : 1 })
            const clicked = spy(wheel, "wheelClicked")
            mouseClick(child(wheel, "arrow" + data.index))
            compare(wheel.currentIndex, data.index)
            compare(clicked.count, 1)
            compare(args(clicked, 0), [data.index])
        }
    }
}
