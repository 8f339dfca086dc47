import QtQuick
import QtTest
import modules.qml

// The macro editor page on its own, with the stand-in view: recording, inserting before
// the selected step, the delay field, the scrapbook, failed saves, renaming, and leaving
// the page while recording.
Item {
    id: window
    width: 760
    height: 420

    KeyCodeString { id: keyNames }

    Component { id: pageComponent; Page_Macro {} }

    TestCase {
        id: testCase
        name: "Macro"
        when: windowShown

        readonly property string down: "    [Down]"
        readonly property string up: "      [Up]"
        readonly property string delay: "   [Delay]"
        readonly property var fourSteps: ["A" + down, "A" + up, "1000" + delay, "B" + down]
        property var page: null

        function init() {
            failOnWarning(/.*/)
            Scene.view = ui_View
            Scene.animation_speed = 10
            keyNames.initUI([0, 0], ["A", "B", "ENTER"], [4, 5, 0x28])
            Scene.keyCodeString = keyNames
            ui_View.reset()
            ui_View.setAnswer("getMacroIniNames", ["Macro. 001.bin", "Macro. 002.bin", "Mine.bin"])
            ui_View.setAnswerFor("loadMacroIni", "Macro. 002", fourSteps)
            page = createTemporaryObject(pageComponent, window)
            verify(page)
            page.initUI()
        }

        function cleanup() {
            Scene.macroRecordDelays = false
            Scene.globalSetting_stringList = []
            Scene.keyCodeString = null
            Scene.animation_speed = 800
        }

        function child(name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        function rowsOf(listName) {
            const model = child(listName).mdItems
            const rows = []
            for (let i = 0; i < model.count; ++i)
                rows.push(model.get(i).textX + model.get(i).textR)
            return rows
        }

        function steps() { return rowsOf("macroActionList") }

        // Clicks row `row` once the list has laid it out.
        function clickRow(listName, row, button) {
            const list = child(listName)
            tryVerify(() => list.rowAt(20, row * 20 + 10) === row, 1000, listName + " row " + row)
            mouseClick(child(listName), 20, row * 20 + 10, button === undefined ? Qt.LeftButton : button)
        }

        function chooseMacro(row) {
            clickRow("macroFileList", row)
            compare(page.fileIndex, row)
        }

        function lastSaved() {
            return ui_View.argsOf("saveMacroIni")
        }

        // A recording started with Enter on the record button leaves that Enter out, and
        // keeps the keys typed for the macro from the controls: Tab does not move the
        // focus, Enter does not click.
        function test_recordingStartedFromTheKeyboard() {
            chooseMacro(0)
            child("recordButton").forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(page.isRecordStart)
            page.detectKeyboard(true, 0x28) // the Enter that started it
            page.detectKeyboard(false, 0x28)
            page.detectKeyboard(true, 4)
            keyClick(Qt.Key_Tab)
            verify(page.activeFocus)
            keyClick(Qt.Key_Return)
            verify(page.isRecordStart)
            page.detectKeyboard(false, 4)
            page.detectKeyboard(true, 0x28) // a later Enter is the macro's
            page.detectKeyboard(false, 0x28)
            compare(steps(), ["A" + down, "A" + up, "ENTER" + down, "ENTER" + up])
        }

        // Recording takes the hooks' key events as Down and Up rows, ignores keys without
        // a name, locks the file list and saves on STOP.
        function test_recordingAKey() {
            chooseMacro(0)
            mouseClick(child("recordButton"))
            verify(page.isRecordStart)
            compare(steps(), [])
            verify(!child("macroFileList").enabled)
            verify(!child("recordButton").enabled)
            page.detectKeyboard(true, 4)
            page.detectKeyboard(true, 0x99) // no name
            page.detectKeyboard(false, 4)
            compare(steps(), ["A" + down, "A" + up])
            compare(ui_View.countOf("saveMacroIni"), 0)

            mouseClick(child("stopButton"))
            verify(!page.isRecordStart)
            verify(child("macroFileList").enabled)
            compare(lastSaved(), ["Macro. 001", ["A" + down, "A" + up]])
            page.detectKeyboard(true, 5)
            compare(steps(), ["A" + down, "A" + up])
        }

        // Each "+" inserts before the selected step (the third here), which moves down and
        // stays selected; without a selection the rows go to the end.
        function test_insertBeforeSelectedStep_data() {
            return [
                { tag: "key", plus: "keyPlus", rows: ["B" + down, "B" + up] },
                { tag: "middle button", plus: "mousePlus", mouse: 2, rows: ["MS-M" + down, "MS-M" + up] },
                { tag: "delay", plus: "delayPlus", rows: ["1000" + delay] },
            ]
        }

        function test_insertBeforeSelectedStep(data) {
            chooseMacro(1)
            compare(steps(), fourSteps)
            const selected = steps()[2]
            clickRow("macroActionList", 2)
            compare(page.stepIndex, 2)

            if (data.plus === "keyPlus") {
                verify(!child("keyPlus").enabled)
                mouseClick(child("keyField"))
                page.detectKeyboard(true, 5)
                compare(child("keyField").keycodeUSB, 5)
            }
            if (data.mouse !== undefined)
                child("mouseList").setCurIndex(data.mouse)
            mouseClick(child(data.plus))

            const expected = fourSteps.slice(0, 2).concat(data.rows, fourSteps.slice(2))
            compare(steps(), expected)
            compare(page.stepIndex, 2 + data.rows.length)
            compare(steps()[page.stepIndex], selected)
            compare(lastSaved(), ["Macro. 002", expected])

            clickRow("macroActionList", page.stepIndex) // deselects
            compare(page.stepIndex, -1)
            mouseClick(child(data.plus))
            compare(steps(), expected.concat(data.rows))
        }

        // Return takes the typed delay, raised to 10; the input holds nothing above 65535
        // and "+" takes a delay typed without Return.
        function test_delayField_data() {
            return [
                { tag: "below the least", typed: "5", value: 10 },
                { tag: "zero", typed: "0", value: 10 },
                { tag: "the most", typed: "65535", value: 65535 },
                { tag: "above the most", typed: "65536", value: 6553 },
                { tag: "six digits", typed: "700000", value: 7000 },
            ]
        }

        function test_delayField(data) {
            chooseMacro(0)
            const field = child("delayField")
            const input = child("delayInput")
            compare(field.value, 1000)
            mouseClick(input)
            input.selectAll()
            for (const c of data.typed)
                keyClick(c)
            verify(Number(input.text) <= 65535)
            keyClick(Qt.Key_Return)
            compare(field.value, data.value)
            compare(input.text, String(data.value))

            input.selectAll()
            keyClick("7")
            mouseClick(child("delayPlus"))
            compare(field.value, 10)
            compare(steps(), ["10" + delay])
        }

        // CUT then PASTE moves the step and empties the scrapbook; COPY lets PASTE repeat.
        function test_scrapbook() {
            chooseMacro(1)
            const paste = child("pasteButton")
            verify(!paste.enabled)
            verify(!child("cutButton").enabled)

            clickRow("macroActionList", 0)
            mouseClick(child("cutButton"))
            compare(steps(), fourSteps.slice(1))
            compare(lastSaved(), ["Macro. 002", fourSteps.slice(1)])
            verify(paste.enabled)
            clickRow("macroActionList", 2)
            mouseClick(paste)
            compare(steps(), [fourSteps[1], fourSteps[2], fourSteps[0], fourSteps[3]])
            compare(page.scrapbook, "")
            verify(!paste.enabled)

            clickRow("macroActionList", 1) // the delay step
            mouseClick(child("copyButton"))
            compare(page.scrapbook, fourSteps[2])
            clickRow("macroActionList", 1) // deselect: paste appends
            mouseClick(paste)
            mouseClick(paste)
            compare(steps(), [fourSteps[1], fourSteps[2], fourSteps[0], fourSteps[3], fourSteps[2], fourSteps[2]])
            verify(paste.enabled)

            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton"))
            compare(steps()[0], fourSteps[2])
            compare(ui_View.countOf("saveMacroIni"), 5)
        }

        // A save the view reports as failed empties the step list and tells the user.
        function test_failedSaveEmptiesTheList() {
            chooseMacro(1)
            ui_View.setAnswer("saveMacroIni", false)
            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton"))
            compare(ui_View.countOf("saveMacroIni"), 1)
            compare(steps(), [])
            verify(child("notice").text.indexOf("Macro. 002") >= 0)
            verify(child("notice").visible)
        }

        // The notice is the language's text with the macro's name in it, or the built-in
        // one where that text would leave the name out.
        function test_failedSaveNoticeInTheLanguage_data() {
            return [
                { tag: "the language's text", text: "Makro %1 nicht gespeichert.", told: "Makro Macro. 002 nicht gespeichert." },
                { tag: "without the name", text: "Nicht gespeichert.", told: "The macro Macro. 002 could not be saved." },
                { tag: "no text", text: undefined, told: "The macro Macro. 002 could not be saved." },
            ]
        }

        function test_failedSaveNoticeInTheLanguage(data) {
            const strings = ["Arial"]
            if (data.text !== undefined)
                strings[137] = data.text
            Scene.globalSetting_stringList = strings
            chooseMacro(1)
            ui_View.setAnswer("saveMacroIni", false)
            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton"))
            compare(child("notice").text, data.told)
        }

        // A rename to another macro's name is refused before the view is asked; one the
        // library refuses leaves the folder unchanged. Either way the row shows the old
        // name and the user is told; a rename that happens keeps the macro chosen.
        function test_rename_data() {
            return [
                { tag: "taken", to: "Mine", folder: null, asked: 0, shown: "Macro. 002", listed: 1, told: true },
                { tag: "refused", to: ".hidden", folder: null, asked: 1, shown: "Macro. 002", listed: 0, told: true },
                { tag: "done", to: "Jump", folder: ["Jump.bin", "Macro. 001.bin", "Mine.bin"], asked: 1, shown: "Jump", listed: 1, told: false },
            ]
        }

        function test_rename(data) {
            chooseMacro(1)
            clickRow("macroFileList", 1, Qt.RightButton)
            const menu = child("macroContextMenu")
            verify(menu.visible)
            const at = menu.mapToItem(page, 0, 0)
            compare(at.x + menu.width, 119)
            compare(at.y, 20 + 40)
            mouseClick(child("macroEntry2"))
            tryCompare(child("macroFileList"), "editIndex", 1)
            if (data.folder !== null)
                ui_View.setAnswer("getMacroIniNames", data.folder)
            ui_View.setAnswerFor("loadMacroIni", "Jump", fourSteps)
            for (const c of data.to)
                keyClick(c)
            keyClick(Qt.Key_Return)

            compare(ui_View.countOf("renameMacroIniFile"), data.asked)
            if (data.asked)
                compare(ui_View.argsOf("renameMacroIniFile"), ["Macro. 002", data.to])
            compare(page.currentName, data.shown)
            compare(rowsOf("macroFileList").filter(name => name === data.to).length, data.listed)
            compare(rowsOf("macroFileList").length, 3)
            compare(steps(), fourSteps)
            compare(child("notice").text !== "", data.told)
        }

        // LOAD on the chosen macro reads its steps again; a choice whose fade is cut short
        // by a click still runs.
        function test_contextMenuActions() {
            Scene.animation_speed = 800 // a fade long enough to be cut short
            chooseMacro(1)
            clickRow("macroFileList", 1, Qt.RightButton)
            mouseClick(child("macroEntry0"))
            ui_View.setAnswerFor("loadMacroIni", "Macro. 002", ["B" + down])
            clickRow("macroFileList", 2, Qt.RightButton) // cuts the fade short
            compare(ui_View.argsOf("loadMacroIniFromFile"), ["Macro. 002"])
            compare(steps(), ["B" + down])
            verify(child("macroContextMenu").visible)
            mouseClick(child("macroEntry1"))
            tryCompare(child("macroContextMenu"), "visible", false)
            compare(ui_View.argsOf("saveMacroIniToFile"), ["Mine"])
        }

        // The header's hidden buttons: add appends and chooses the new macro; delete
        // removes the chosen one only when the view deleted its file.
        function test_hiddenAddAndDelete() {
            verify(!child("addMacroButton").visible && !child("deleteMacroButton").visible)
            ui_View.setAnswer("createMacroIni", "Macro. 004")
            child("addMacroButton").clicked()
            compare(rowsOf("macroFileList"), ["Macro. 001", "Macro. 002", "Mine", "Macro. 004"])
            compare(page.currentName, "Macro. 004")
            compare(ui_View.argsOf("loadMacroIni"), ["Macro. 004"])

            child("deleteMacroButton").clicked() // the view answers false
            compare(ui_View.argsOf("deleteMacroIni"), ["Macro. 004"])
            compare(rowsOf("macroFileList").length, 4)
            ui_View.setAnswerFor("deleteMacroIni", "Macro. 004", true)
            child("deleteMacroButton").clicked()
            compare(rowsOf("macroFileList"), ["Macro. 001", "Macro. 002", "Mine"])
            compare(page.currentName, undefined)
        }

        // The context menu's words come from the language's strings 84, 85, 112 and 78.
        function test_translateStrings() {
            const strings = []
            strings[84] = "LADEN"
            strings[85] = "SPEICHERN"
            strings[112] = "UMBENENNEN"
            strings[78] = "ABBRECHEN"
            Scene.globalSetting_stringList = strings
            page.translateStrings()
            compare([0, 1, 2, 3].map(i => child("macroEntry" + i).label), ["LADEN", "SPEICHERN", "UMBENENNEN", "ABBRECHEN"])
        }

        // Hiding or dimming the page, or the window leaving, ends a recording as STOP does.
        function test_leavingEndsRecording_data() {
            return [
                { tag: "hidden", leave: () => { page.visible = false } },
                { tag: "dimmed", leave: () => { page.enabled = false } },
                { tag: "window", leave: () => Scene.windowLeaving() },
            ]
        }

        function test_leavingEndsRecording(data) {
            chooseMacro(0)
            mouseClick(child("recordButton"))
            page.detectKeyboard(true, 4)
            data.leave()
            verify(!page.isRecordStart)
            compare(lastSaved(), ["Macro. 001", ["A" + down]])
            page.detectKeyboard(false, 4)
            compare(steps(), ["A" + down])
        }
    
        // With delays recorded, the time between two recorded events becomes a delay
        // step in whole 10 ms units, none under 10 ms, at most the keyboard's longest
        // (65535 units); with the switch off no delay is recorded.
        function test_recordedDelays_data() {
            return [
                { tag: "4 ms", gap: 4, on: true, delay: [] },
                { tag: "15 ms", gap: 15, on: true, delay: ["10" + delay] },
                { tag: "1000 ms", gap: 1000, on: true, delay: ["1000" + delay] },
                { tag: "700000 ms", gap: 700000, on: true, delay: ["655350" + delay] },
                { tag: "switched off", gap: 1000, on: false, delay: [] },
            ]
        }

        function test_recordedDelays(data) {
            Scene.macroRecordDelays = data.on
            let now = 5000
            page.clock = { now: () => now }
            chooseMacro(0)
            mouseClick(child("recordButton"))
            verify(child("recordingIndicator").visible)
            page.detectKeyboard(true, 4)
            now += data.gap
            page.detectKeyboard(false, 4)
            now += 20
            page.detectKeyboard(true, 0x99) // no name: no step, and no delay for it
            compare(child("recordingCount").text, "RECORDING: " + (2 + data.delay.length) + " STEPS")
            mouseClick(child("stopButton"))
            verify(!child("recordingIndicator").visible)
            const expected = ["A" + down].concat(data.delay, ["A" + up])
            compare(steps(), expected)
            compare(lastSaved(), ["Macro. 001", expected])
        }

        // The switch shows the setting, asks for it to be stored, and cannot change
        // while a recording runs.
        function test_recordDelaysSwitch() {
            const chosen = signalSpy.createObject(page, { target: Scene, signalName: "macroRecordDelaysChosen" })
            const box = child("recordDelays")
            verify(!box.isSelect)
            mouseClick(box)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], true)
            Scene.macroRecordDelays = true
            verify(box.isSelect)
            chooseMacro(0)
            mouseClick(child("recordButton"))
            verify(!box.enabled)
        }

        Component { id: signalSpy; SignalSpy {} }

        function doubleClickRow(row) {
            const list = child("macroActionList")
            tryVerify(() => list.rowAt(20, row * 20 + 10) === row, 1000, "step row " + row)
            mouseDoubleClickSequence(list, 20, row * 20 + 10)
        }

        // A key step changed in place takes the next key pressed, and its pair takes it
        // too (a Down's first Up after it, an Up's last Down before it); a step without a
        // pair changes alone. A mouse step offers the buttons; a delay takes a number
        // within the delay field's limits. Each change is stored.
        function test_editInPlace_data() {
            const b = ["A" + down, "B" + down, "A" + up, "B" + up, "A" + up, "MS-L" + down, "MS-L" + up, "500" + delay]
            return [
                { tag: "down", row: 0, key: 0x28, steps: b, expected: ["ENTER" + down, "B" + down, "ENTER" + up, "B" + up, "A" + up].concat(b.slice(5)) },
                { tag: "up", row: 3, key: 4, steps: b, expected: ["A" + down, "A" + down, "A" + up, "A" + up].concat(b.slice(4)) },
                { tag: "unpaired up", row: 4, key: 5, steps: b, expected: b.slice(0, 4).concat(["B" + up], b.slice(5)) },
                { tag: "mouse", row: 6, button: 1, steps: b, expected: b.slice(0, 5).concat(["MS-R" + down, "MS-R" + up, b[7]]) },
                { tag: "delay", row: 7, typed: "5", steps: b, expected: b.slice(0, 7).concat(["10" + delay]) },
                { tag: "long delay", row: 7, typed: "65535", steps: b, expected: b.slice(0, 7).concat(["65535" + delay]) },
            ]
        }

        function test_editInPlace(data) {
            ui_View.setAnswerFor("loadMacroIni", "Macro. 002", data.steps)
            chooseMacro(1)
            doubleClickRow(data.row)
            compare(page.stepIndex, data.row)
            if (data.key !== undefined) {
                verify(child("keyCaptureBar").visible)
                page.detectKeyboard(false, 5) // a release changes nothing
                compare(steps(), data.steps)
                page.detectKeyboard(true, data.key)
                verify(!child("keyCaptureBar").visible)
            } else if (data.button !== undefined) {
                tryCompare(child("buttonMenu"), "visible", true)
                mouseClick(child("buttonEntry" + data.button))
                tryCompare(child("buttonMenu"), "visible", false)
            } else {
                compare(child("macroActionList").editIndex, data.row)
                for (const c of data.typed)
                    keyClick(c)
                keyClick(Qt.Key_Return)
            }
            compare(steps(), data.expected)
            compare(lastSaved(), ["Macro. 002", data.expected])
            page.detectKeyboard(true, 5) // the change is over
            compare(steps(), data.expected)
        }

        // Enter on the selected step starts the change; that Enter's own report from
        // the hooks is not taken as the new key.
        function test_editByEnter() {
            chooseMacro(1)
            clickRow("macroActionList", 0)
            keyClick(Qt.Key_Return)
            verify(child("keyCaptureBar").visible)
            page.detectKeyboard(true, 0x28)
            page.detectKeyboard(false, 0x28)
            page.detectKeyboard(true, 5)
            compare(steps(), ["B" + down, "B" + up, fourSteps[2], fourSteps[3]])
        }

        // Undo and redo walk through every kind of edit, each stage giving back its exact
        // step list, stored (and so sent) like any edit; a new edit drops the redo.
        function test_undoRedo() {
            chooseMacro(1)
            const stages = [steps()]
            const stage = () => stages.push(steps())

            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton")); stage()              // delete
            clickRow("macroActionList", 0)
            mouseClick(child("cutButton")); stage()                 // cut
            mouseClick(child("pasteButton")); stage()               // paste
            mouseClick(child("delayPlus")); stage()                 // insert
            doubleClickRow(1)
            page.detectKeyboard(true, 0x28); stage()                // edit
            mouseClick(child("recordButton"))
            page.detectKeyboard(true, 5)
            page.detectKeyboard(false, 5)
            mouseClick(child("stopButton")); stage()                // record
            compare(stages.length, 7)

            for (let i = stages.length - 2; i >= 0; --i) {
                verify(page.undo(), "undo to stage " + i)
                compare(steps(), stages[i])
                compare(lastSaved(), ["Macro. 002", stages[i]])
            }
            verify(!page.undo())
            for (let i = 1; i < stages.length; ++i) {
                verify(page.redo(), "redo to stage " + i)
                compare(steps(), stages[i])
                compare(lastSaved(), ["Macro. 002", stages[i]])
            }
            verify(!page.redo())

            page.undo()
            page.undo()
            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton"))
            verify(!page.redo())
            verify(page.undo())
            compare(steps(), stages[4])
        }

        // An undo for a macro that is no longer chosen stores that macro's steps without
        // showing them; no undo runs while recording.
        function test_undoOfAnotherMacro() {
            chooseMacro(1)
            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton"))
            chooseMacro(0)
            mouseClick(child("recordButton"))
            page.detectKeyboard(true, 4)
            verify(!page.undo())
            mouseClick(child("stopButton"))
            verify(page.undo()) // the recording
            compare(lastSaved(), ["Macro. 001", []])
            verify(page.undo())
            compare(lastSaved(), ["Macro. 002", fourSteps])
            compare(steps(), [])
        }
    
        // LOAD over a macro is an edit that can be undone: its former steps are stored back.
        function test_undoOfAnImport() {
            chooseMacro(1)
            ui_View.setAnswer("chosenMacroFile", ["B" + down])
            clickRow("macroFileList", 1, Qt.RightButton)
            mouseClick(child("macroEntry0"))
            tryCompare(child("macroContextMenu"), "visible", false)
            compare(steps(), ["B" + down])
            verify(page.undo())
            compare(lastSaved(), ["Macro. 002", fourSteps])
            compare(steps(), fourSteps)
        }

        // The edits of a renamed macro follow it: the undo stores under the new name.
        function test_undoAfterRename() {
            chooseMacro(1)
            clickRow("macroActionList", 0)
            mouseClick(child("deleteButton"))
            clickRow("macroFileList", 1, Qt.RightButton)
            mouseClick(child("macroEntry2"))
            tryCompare(child("macroFileList"), "editIndex", 1)
            ui_View.setAnswer("getMacroIniNames", ["Jump.bin", "Macro. 001.bin", "Mine.bin"])
            ui_View.setAnswerFor("loadMacroIni", "Jump", fourSteps.slice(1))
            for (const c of "Jump")
                keyClick(c)
            keyClick(Qt.Key_Return)
            compare(page.currentName, "Jump")
            verify(page.undo())
            compare(lastSaved(), ["Jump", fourSteps])
            compare(steps(), fourSteps)
        }
    }
}
