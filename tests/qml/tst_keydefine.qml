import QtQuick
import QtTest
import modules.qml

// The key assignment page on its own, with the stand-in view on a small keyboard: what a
// key code shows, what the menus assign, drops on the key input, reset and apply, and
// the game mode. The stand-in answers stored values as texts, as the real files do.
Item {
    id: window
    width: 760
    height: 450

    KeyCodeString { id: keyNames }

    Component { id: pageComponent; Page_Keydefine {} }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        id: testCase
        name: "Keydefine"
        when: windowShown

        // Five keys: A at position 1, B at 2, a media key at 3, L-CTRL at 4 and Fn at 89;
        // the matrix has 90 positions.
        readonly property var hwDef: [5, 90,
            0, 0, 1, "A", 1, 4,
            35, 0, 1, "B", 2, 5,
            70, 0, 1, "VOL+", 3, 0x30E9,
            0, 35, 2, "L-CTRL", 4, 0xE0,
            105, 0, 1, "Fn", 89, 0]
        readonly property var defaults: ({ 1: 4, 2: 5, 3: 0x30E9, 4: 0xE0 })
        readonly property var macroFiles: ["Macro. 001.bin", "Macro. 002.bin", "Loose.bin", "Far.bin"]
        property var page: null

        function init() {
            failOnWarning(/.*/)
            Scene.view = ui_View
            Scene.animation_speed = 10
            keyNames.initUI(hwDef, ["A", "B", "C", "L-CTRL"], [4, 5, 6, 0xE0])
            Scene.keyCodeString = keyNames
            ui_View.reset()
            // The profile holds every key's default, as texts.
            for (let k = 0; k < 90; ++k) {
                const code = defaults[k] || 0
                ui_View.setAnswerFor("getKeydefine", k, [String(code & 0xFF), String(code >> 8)])
            }
            ui_View.setAnswer("getMacroIniNames", macroFiles)
            ui_View.setAnswerFor("loadMacroIniConfig", "Macro. 001", ["0", "1"])
            ui_View.setAnswerFor("loadMacroIniConfig", "Macro. 002", ["5", "3"])
            ui_View.setAnswerFor("loadMacroIniConfig", "Loose", ["-1", "1"])
            ui_View.setAnswerFor("loadMacroIniConfig", "Far", ["17", "1"])
            ui_View.setAnswer("ui_82H_GetKeyboardMode", "1")
        }

        function cleanup() {
            Scene.keyCodeString = null
            Scene.animation_speed = 800
        }

        function openPage() {
            page = createTemporaryObject(pageComponent, window)
            verify(page)
            page.initUI(true, hwDef)
            return page
        }

        function child(name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        function key(matrix) { return child("key" + matrix) }
        function codeAt(matrix) { return page.model.getKey[matrix].keyCode }
        function menuIndex() { return child("_menu1").getCurIndex() }

        function select(matrix) {
            mouseClick(key(matrix))
            compare(page.curKeyMatrix, matrix)
        }

        // Chooses row `row` of a list widget with the pointer.
        function choose(listName, row) {
            const list = child(listName)
            const opened = createTemporaryObject(spyComponent, testCase, { target: list, signalName: "listOpened" })
            mouseClick(list)
            compare(opened.count, 1, listName + " opens")
            tryCompare(findChild(list, "list"), "y", 0)
            mouseClick(list, 30, list.height + row * 20 + 10)
            verify(!list.isOpen)
        }

        function callsOf(name) { return ui_View.countOf(name) }
        function lastArgs(name) { return Array.from(ui_View.argsOf(name)) }

        // The pair sent for position k by the last apply.
        function sentPair(k) {
            const bytes = lastArgs("ui_0C0DH_SetKeyMatrix")[0]
            return [bytes[2 * k], bytes[2 * k + 1]]
        }

        function test_initReadsTheProfileAsNumbers() {
            ui_View.setAnswerFor("getKeydefine", 2, ["4", "0"]) // B holds A's usage
            openPage()
            compare(codeAt(1), 4)
            compare(codeAt(2), 4)
            compare(codeAt(3), 0x30E9)
            compare(codeAt(0), 0) // a placeholder
            compare(page.model.getKey.length, 90)
            compare(page.model.getKey[0].matrix, -1)
            verify(!key(1).isChanged)
            verify(key(2).isChanged)
            compare(lastArgs("getComboKey"), [false])
            verify(child("gameMode").isSelect)
            verify(!key(89).enabled)
            // The first position is shown at start: a placeholder with no code.
            compare(menuIndex(), 0)
            compare(child("_menu2_0").keycodeUSB, -1)
        }

        function test_profileWithoutKeydefineShowsCode0() {
            for (let k = 0; k < 90; ++k)
                ui_View.setAnswerFor("getKeydefine", k, [])
            openPage()
            for (const m of [1, 2, 3, 4]) {
                compare(codeAt(m), 0)
                verify(key(m).isChanged, "key " + m + " is highlighted as changed")
            }
            compare(codeAt(89), 0)
            verify(!key(89).isChanged) // its default is 0 as well
        }

        function test_keyCodeToUI_data() {
            return [
                { tag: "plain key", code: 5, combination: "0", menu: 0, key: 5, combo: "" },
                { tag: "plain key with a combination", code: 0xE0, combination: String(4 | 5 << 8), menu: 3,
                  key: -1, combo: "L-CTRL+A+B" },
                { tag: "media", code: 0x30E9, combination: "0", menu: 1, media: 5 },
                { tag: "media not in the list", code: 0x30FF, combination: "0", menu: 1, media: -1 },
                { tag: "macro in slot 5, mode 3", code: 0x4305, combination: "0", menu: 2, macro: 1, mode: 3 },
                { tag: "macro in no file's slot", code: 0x4109, combination: "0", menu: 2, macro: -1, mode: 1 },
                { tag: "unknown kind", code: 0x7004, combination: "0", menu: -1 }
            ]
        }

        function test_keyCodeToUI(data) {
            openPage()
            select(2)
            ui_View.setAnswerFor("getCurrentKeyMatrix", 2, data.combination)
            page.keyCodeToUI(data.code)
            compare(menuIndex(), data.menu)
            compare(lastArgs("getCurrentKeyMatrix"), [2])
            if (data.key !== undefined && data.menu === 0)
                compare(child("_menu2_0").keycodeUSB, data.key)
            if (data.combo)
                compare(child("_menu2_6").text, data.combo)
            if (data.media !== undefined)
                compare(child("_menu2_2").getCurIndex(), data.media)
            if (data.macro !== undefined) {
                compare(child("_menu2_4").getCurIndex(), data.macro)
                compare(child("isAlways2").isSelect, data.mode === 3)
                compare(child("isAlways").isSelect, data.mode === 1)
            }
        }

        // The ticked box gives the mode, whatever the macro's file holds; the macro is
        // sent to its slot at once, its configuration written back unchanged.
        function test_secondRepeatBoxGives42nn() {
            openPage()
            select(1)
            choose("_menu1", 2)
            mouseClick(child("isAlways1"))
            verify(child("isAlways1").isSelect)
            verify(!child("isAlways").isSelect)
            choose("_menu2_4", 1) // Macro. 002: slot 5, mode 3 in its file
            compare(codeAt(1), 0x4205)
            compare(lastArgs("ui_10H_SetMacroKey"), [5, "Macro. 002"])
            compare(lastArgs("setMacroIniConfig"), ["Macro. 002", ["5", "3"]])
            compare(callsOf("ui_0C0DH_SetKeyMatrix"), 0) // the key waits for apply
        }

        // The three repeat modes lie one above the other in their modes' order, in one
        // column, each clear of the next and all below the keyboard's frame.
        function test_repeatModesLieInOrderBelowTheKeyboard() {
            openPage()
            select(1)
            choose("_menu1", 2)
            const boxes = ["isAlways", "isAlways1", "isAlways2"].map(name => child(name))
            const tops = boxes.map(box => box.mapToItem(page, 0, 0))
            for (let k = 0; k < 3; ++k) {
                verify(boxes[k].visible)
                compare(tops[k].x, tops[0].x)
                verify(tops[k].y >= page.keyboardFrameBottom + 1, "box " + k + " at " + tops[k].y)
                if (k > 0)
                    verify(tops[k].y >= tops[k - 1].y + boxes[k - 1].height, "box " + k + " overlaps the one above")
            }
            verify(tops[2].y + boxes[2].height <= page.height, "the last box is cut off")
        }

        // With the drawn keyboard focused, the arrow keys select the nearest key that way,
        // as a click does; there is none beyond the edge.
        function test_arrowKeysMoveTheSelectedKey() {
            openPage()
            select(1)
            child("keyboardModel").forceActiveFocus()
            for (const [key, matrix] of [[Qt.Key_Right, 2], [Qt.Key_Right, 3], [Qt.Key_Left, 2], [Qt.Key_Left, 1],
                                         [Qt.Key_Down, 4], [Qt.Key_Down, 4], [Qt.Key_Up, 1], [Qt.Key_Up, 1]]) {
                keyClick(key)
                compare(page.curKeyMatrix, matrix, "after key " + key)
            }
            compare(lastArgs("getCurrentKeyMatrix"), [1]) // shown as a click shows it
        }

        // A shown macro key ticks its own mode, and apply (which chooses the entry again)
        // keeps it.
        function test_shownMacroKeyKeepsItsModeThroughApply() {
            ui_View.setAnswerFor("getKeydefine", 4, ["5", "67"]) // 0x4305
            openPage()
            select(4)
            compare(menuIndex(), 2)
            verify(child("isAlways2").isSelect)
            mouseClick(child("applyButton"))
            compare(lastArgs("ui_10H_SetMacroKey"), [5, "Macro. 002"])
            compare(sentPair(4), [0x05, 0x43])
        }

        function test_macroWithoutASlotIsRefused_data() {
            return [
                { tag: "not assigned", row: 2 },
                { tag: "beyond the keyboard's slots", row: 3 }
            ]
        }

        function test_macroWithoutASlotIsRefused(data) {
            openPage()
            select(1)
            choose("_menu1", 2)
            choose("_menu2_4", data.row)
            compare(codeAt(1), 4)
            compare(callsOf("ui_10H_SetMacroKey"), 0)
            compare(callsOf("setMacroIniConfig"), 0)
        }

        // A capture takes three key-downs at most, and each one starts from nothing, also
        // when the menu starts it after an earlier capture.
        function test_comboCaptureTakesAtMostThreeKeys() {
            openPage()
            select(2)
            choose("_menu1", 3)
            Scene.msg_KB(true, 0xE0)
            Scene.msg_KB(true, 4)
            mouseClick(findChild(child("_menu2_6"), "confirmButton"))
            compare(codeAt(2), 0xE0)
            compare(lastArgs("ui_AAAAH_SetComboKeyMatrix"), [2, 4, 0, false])

            choose("_menu1", 3)
            for (const usage of [4, 5, 6, 0xE0])
                Scene.msg_KB(true, usage)
            compare(child("_menu2_6").text, "A+B+C")
            mouseClick(findChild(child("_menu2_6"), "confirmButton"))
            compare(codeAt(2), 4)
            compare(lastArgs("ui_AAAAH_SetComboKeyMatrix"), [2, 5, 6, false])
        }

        function test_keyDroppedOnTheKeyInput_data() {
            return [
                { tag: "plain key", from: 2, code: 5 },
                { tag: "media key", from: 3, code: 4 }
            ]
        }

        // The selected key loses its combination; a plain key's function is taken, a media
        // key's is not.
        function test_keyDroppedOnTheKeyInput(data) {
            openPage()
            select(1)
            const input = child("_menu2_0")
            const target = input.mapToItem(key(data.from), input.width / 2, input.height / 2)
            mousePress(key(data.from), 10, 10)
            mouseMove(key(data.from), target.x, target.y, -1, Qt.LeftButton)
            compare(child("dragGhost").opacity, 0.5)
            mouseRelease(key(data.from), target.x, target.y, Qt.LeftButton)
            compare(lastArgs("ui_AAAAH_SetComboKeyMatrix"), [1, 0, 0, false])
            compare(codeAt(1), data.code)
            verify(!child("dragGhost").visible)
        }

        function test_resetThenApplySendsTheDefault() {
            ui_View.setAnswerFor("getKeydefine", 1, ["233", "48"]) // A is VOLUME UP
            openPage()
            select(1)
            compare(menuIndex(), 1)
            ui_View.reset()
            mouseClick(child("resetButton"))
            compare(codeAt(1), 4)
            compare(menuIndex(), 0)
            compare(child("_menu2_0").keycodeUSB, 4)
            mouseClick(child("applyButton"))
            // The matrix and the combination keys kept together: one write of the profile file.
            compare(ui_View.calls.filter(name => name.startsWith("ui_") || name.endsWith("Together")),
                    ["ui_AAAAH_SetComboKeyMatrix", "keepTogether", "ui_0C0DH_SetKeyMatrix",
                     "ui_AAAAH_SetComboKeyMatrix", "keptTogether"])
            compare(lastArgs("ui_0C0DH_SetKeyMatrix")[0].length, 180)
            compare(sentPair(1), [4, 0])
            compare(sentPair(3), [0xE9, 0x30])
            compare(lastArgs("ui_AAAAH_SetComboKeyMatrix"), [0, 0, 0, true])
        }

        // Undo and redo walk through changes not yet applied (a media entry, a
        // combination, a key reset, the bottom bar's reset), combinations included;
        // nothing reaches the keyboard until APPLY, which sends what undo left and
        // starts a new history.
        function test_undoBeforeApply() {
            openPage()
            const initial = [codeAt(2), codeAt(4)]
            select(4)
            choose("_menu1", 1)
            choose("_menu2_2", 5)
            select(2)
            choose("_menu1", 3)
            Scene.msg_KB(true, 0xE0)
            Scene.msg_KB(true, 4)
            Scene.msg_KB(true, 5)
            mouseClick(findChild(child("_menu2_6"), "confirmButton"))
            const edited = [codeAt(2), codeAt(4)]
            compare(edited, [0xE0, 0x30E9])
            compare(Number(ui_View.getCurrentKeyMatrix(2)), 4 | 5 << 8)

            verify(page.undo())
            compare([codeAt(2), codeAt(4)], [5, 0x30E9])
            compare(Number(ui_View.getCurrentKeyMatrix(2)), 0)
            compare(child("_menu2_0").keycodeUSB, 5) // the selected key shows its code again
            verify(page.undo())
            compare([codeAt(2), codeAt(4)], initial)
            verify(!page.undo())
            verify(page.redo())
            verify(page.redo())
            compare([codeAt(2), codeAt(4)], edited)
            compare(Number(ui_View.getCurrentKeyMatrix(2)), 4 | 5 << 8)
            verify(page.undo())
            compare(callsOf("ui_0C0DH_SetKeyMatrix"), 0)
            compare(callsOf("keepTogether"), 0)
            verify(lastArgs("ui_AAAAH_SetComboKeyMatrix")[3] === false)

            mouseClick(child("applyButton"))
            compare(sentPair(2), [5, 0])
            compare(sentPair(4), [0xE9, 0x30])
            verify(!page.undo())
        }

        // The key input takes the next key pressed once clicked: B becomes C (a key the
        // drawn keyboard lacks) and loses its combination. A click alone, or KEYBOARD
        // chosen again, changes nothing: APPLY sends the code the key holds.
        function test_keyInputAssignsTheKeyPressed() {
            openPage()
            select(2)
            choose("_menu1", 0)
            mouseClick(child("_menu2_0"))
            compare(codeAt(2), 5)
            mouseClick(child("applyButton"))
            compare(sentPair(2), [5, 0])
            verify(!child("_menu2_0").isSelect) // APPLY ends the wait for a key
            Scene.msg_KB(true, 4)
            compare(codeAt(2), 5)

            mouseClick(child("_menu2_0"))
            Scene.msg_KB(true, 6)
            compare(codeAt(2), 6)
            compare(child("_menu2_0").keycodeUSB, 6)
            compare(lastArgs("ui_AAAAH_SetComboKeyMatrix"), [2, 0, 0, false])
            mouseClick(child("applyButton"))
            compare(sentPair(2), [6, 0])
        }

        // A key set to something else shows it on its cap, its own name small in the
        // corner: a media function's legend, M1 ... M17 for a macro, another key, or
        // the keys of a combination. Back to its own function, it shows its name.
        function test_capsShowWhatKeysAreSetTo() {
            ui_View.setAnswerFor("getKeydefine", 1, ["233", "48"]) // A is VOLUME UP in the file
            openPage()
            const cap = matrix => findChild(key(matrix), "capText").text
            compare([cap(1), cap(2), cap(4)], ["VOL+", "B", "L-CTRL"])
            compare(key(1).legend, "VOL+")
            compare(key(2).legend, "")

            select(4)
            choose("_menu1", 2)
            choose("_menu2_4", 1) // Macro. 002: slot 5
            compare(cap(4), "M6")
            select(2)
            choose("_menu1", 3)
            Scene.msg_KB(true, 0xE0)
            Scene.msg_KB(true, 4)
            mouseClick(findChild(child("_menu2_6"), "confirmButton"))
            compare(cap(2), "L-CTRL+A")
            mouseClick(child("resetButton"))
            compare(cap(2), "B")
            verify(page.undo())
            compare(cap(2), "L-CTRL+A")
        }

        function test_mediaEntryAssignsItsCode() {
            openPage()
            select(4)
            choose("_menu1", 1)
            choose("_menu2_2", 5)
            compare(codeAt(4), 0x30E9)
            verify(key(4).isChanged)
        }

        // With game mode off the function block is dimmed and takes no clicks; the box and
        // the drawn keyboard still work.
        function test_gameModeOffLeavesTheBlockInert() {
            ui_View.setAnswer("ui_82H_GetKeyboardMode", "0")
            openPage()
            const block = child("keyFunctions")
            const menu = child("_menu1")
            compare(block.opacity, 0.2)
            verify(child("gameModeHint").visible)
            mouseClick(menu)
            verify(!menu.isOpen)
            select(2)
            compare(child("_menu2_0").keycodeUSB, 5)
            mouseClick(child("resetButton"))
            compare(callsOf("ui_AAAAH_SetComboKeyMatrix"), 0)

            mouseClick(child("gameMode"))
            compare(lastArgs("ui_02H_SetKeyboardMode"), [1])
            compare(block.opacity, 1.0)
            verify(!child("gameModeHint").visible)
            mouseClick(menu)
            verify(menu.isOpen)
            menu.closeList()
            mouseClick(child("gameMode"))
            compare(lastArgs("ui_02H_SetKeyboardMode"), [0])
        }
    }
}
