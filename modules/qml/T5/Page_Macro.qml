import QtQuick
import modules.qml
import "macrosteps.js" as MacroSteps

// The macro editor page: the macro files at the left, the steps of the chosen macro at
// the right, recording from the live keyboard, and the controls that insert, delete,
// cut, copy and paste steps. Every change is saved at once; the view sends a saved macro
// that owns a keyboard slot to the keyboard. A recording can keep the time between two
// events as delay steps; a step is changed in place by a double click or Enter; every
// stored change can be undone and made again.
Item {
    id: page
    width: 759
    height: 396

    property bool isRecordStart: false
    property string scrapbook: "" // the step held for pasting (operand + tag)
    property bool isUnlimitedCopy: false // COPY: paste keeps the scrapbook; CUT: it empties it
    property alias fileIndex: files.fileIndex // the chosen macro's row
    property int stepIndex: -1 // the selected step's row
    // What the user is told about the last failed change; empty when nothing failed.
    property string notice: ""
    // The row being changed in place: a key row waits for a key, a mouse row for a
    // button from its menu; -1 while none is.
    property int capturingStep: -1
    // When the last recorded event came (clock() time), -1 before the first.
    property real lastRecordedAt: -1
    // Where the time of a recorded event comes from: an object with now() in
    // milliseconds (tests put in their own), or null for the real clock.
    property var clock: null
    // The steps of the chosen macro as last read or stored: the state an edit changes.
    property var storedSteps: []
    // A change started with Enter: the hooks' report of that Enter is not the new key.
    property bool skipsEnter: false
    // A recording started from the keyboard (Space or Enter on the record button): the
    // hooks' report of that key is not part of the macro.
    property bool skipsStartKey: false
    readonly property int spaceCode: 0x2C
    readonly property alias history: editHistory

    readonly property var currentName: files.currentName
    // Keys reach the page only while the user sees it (not hidden, dimmed or minimised).
    readonly property bool isShown: visible && enabled

    function initUI() {
        files.refresh(undefined)
    }

    // The mouse buttons' words (string numbers) in the menu of a mouse step, in the insert
    // group's order.
    readonly property list<int> buttonWords: [51, 52, 53, 121, 120]

    function translateStrings() {
        files.translateStrings()
        for (var i = 0; i < buttonWords.length; ++i)
            buttonEntries.setProperty(i, "label", Scene.text(buttonWords[i]))
    }

    function refreshSteps() {
        stopStepEdit()
        macroActions.clear()
        stepIndex = -1
        storedSteps = []
        if (currentName === undefined)
            return
        var steps = Scene.view.loadMacroIni(currentName)
        showSteps(steps)
        storedSteps = shownSteps()
    }

    function showSteps(steps: var): void {
        macroActions.clear()
        for (var i = 0; i < steps.length; ++i)
            macroActions.append(MacroSteps.split(steps[i]))
    }

    function shownSteps(): var {
        const steps = []
        for (let i = 0; i < macroActions.count; ++i)
            steps.push(MacroSteps.join(macroActions.get(i)))
        return steps
    }

    // Stores the steps; the list is emptied when they could not be stored, so it never
    // shows steps the file does not hold. A stored change joins the undo history.
    function save() {
        if (currentName === undefined)
            return
        var steps = shownSteps()
        if (Scene.view.saveMacroIni(currentName, steps)) {
            notice = ""
            if (JSON.stringify(steps) !== JSON.stringify(storedSteps))
                editHistory.record({ name: currentName, steps: storedSteps }, { name: currentName, steps: steps })
            storedSteps = steps
            return
        }
        macroActions.clear()
        stepIndex = -1
        storedSteps = []
        tellNotSaved(currentName)
    }

    // Puts an undone or redone step list back: stored (and sent) like any edit, and
    // shown when it is the chosen macro's.
    function restoreSteps(state: var): void {
        stopStepEdit()
        if (state.name !== currentName) {
            if (!Scene.view.saveMacroIni(state.name, state.steps))
                tellNotSaved(state.name)
            return
        }
        showSteps(state.steps)
        stepIndex = -1
        if (Scene.view.saveMacroIni(currentName, state.steps)) {
            notice = ""
            storedSteps = state.steps
            return
        }
        macroActions.clear()
        storedSteps = []
        tellNotSaved(currentName)
    }

    function tellNotSaved(name: string): void {
        notice = Scene.textWith(137, name)
    }

    // The edits of a renamed macro follow it to its new name.
    function renameInHistory(oldName: string, newName: string): void {
        editHistory.doneEdits = MacroSteps.renamedEdits(editHistory.doneEdits, oldName, newName)
        editHistory.undoneEdits = MacroSteps.renamedEdits(editHistory.undoneEdits, oldName, newName)
    }

    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y; nothing while a recording runs.
    function undo(): bool {
        return !isRecordStart && editHistory.undo()
    }

    function redo(): bool {
        return !isRecordStart && editHistory.redo()
    }

    function stepClicked(index: int): void {
        stopStepEdit()
        stepIndex = index === stepIndex ? -1 : index
    }

    // The mouse buttons' names, in the order of the insert group's list.
    function mouseButtonNames(): var {
        const names = []
        for (let i = 0; i < 5; ++i)
            names.push(Scene.keyCodeString ? Scene.keyCodeString.mousecodeTostr(insertGroup.mouseButtonBase + i) : undefined)
        return names
    }

    // A double click or Enter on a step: a key step waits for the next key pressed, a
    // mouse step offers the buttons, a delay step takes a typed number.
    function editStep(index: int, byEnter: bool): void {
        var row = macroActions.get(index)
        if (isRecordStart || row === undefined)
            return
        stopStepEdit()
        skipsEnter = byEnter === true
        stepIndex = index
        if (MacroSteps.isDelayRow(row)) {
            actionList.editFileName(index)
        } else if (mouseButtonNames().indexOf(String(row.textX)) >= 0) {
            capturingStep = index
            buttonMenu.openAt(index, actionList.x, actionList.y + actionList.rowY(index))
        } else if (MacroSteps.isKeyRow(row)) {
            capturingStep = index
        }
    }

    function stopStepEdit() {
        capturingStep = -1
        skipsEnter = false
        if (buttonMenu.visible && !buttonMenu.closing)
            buttonMenu.dismiss()
        actionList.stopEditFileName()
    }

    // A button chosen in the menu of a mouse step (entry -1: the menu was closed).
    function chooseButton(entry: int, index: int): void {
        if (capturingStep !== index)
            return
        capturingStep = -1
        var name = mouseButtonNames()[entry]
        if (name !== undefined)
            renameKeyStep(index, name)
    }

    // The step's key becomes `name`, and so does its pair's (the Up of a Down, the Down of
    // an Up), so the macro never ends with a key held.
    function renameKeyStep(index: int, name: string): void {
        const rows = []
        for (let i = 0; i < macroActions.count; ++i)
            rows.push(macroActions.get(i))
        var paired = MacroSteps.pairedRow(rows, index)
        macroActions.setProperty(index, "textX", name)
        if (paired >= 0)
            macroActions.setProperty(paired, "textX", name)
        save()
    }

    // A delay typed into its row: kept within the delay field's limits.
    function retimeDelayStep(index: int, typed: var): void {
        if (!MacroSteps.isDelayRow(macroActions.get(index)))
            return
        macroActions.setProperty(index, "textX", String(MacroSteps.delayOf(typed)))
        save()
    }

    // New rows go before the selected step, which stays selected; else at the end.
    function insertRows(rows: var): void {
        if (currentName === undefined)
            return
        var at = stepIndex >= 0 && stepIndex < macroActions.count ? stepIndex : macroActions.count
        for (var i = 0; i < rows.length; ++i)
            macroActions.insert(at + i, rows[i])
        if (stepIndex >= 0)
            stepIndex += rows.length
        save()
    }

    function selectedStep(): string {
        return MacroSteps.join(macroActions.get(stepIndex))
    }

    function deleteStep() {
        if (stepIndex < 0)
            return
        macroActions.remove(stepIndex)
        stepIndex = -1
        save()
    }

    function cutStep() {
        if (stepIndex < 0)
            return
        isUnlimitedCopy = false
        scrapbook = selectedStep()
        deleteStep()
    }

    function copyStep() {
        if (stepIndex < 0)
            return
        isUnlimitedCopy = true
        scrapbook = selectedStep()
    }

    function pasteStep() {
        if (scrapbook === "" || currentName === undefined)
            return
        var row = MacroSteps.split(scrapbook)
        if (!isUnlimitedCopy)
            scrapbook = ""
        insertRows([row])
    }

    function startRecording() {
        if (currentName === undefined || isRecordStart)
            return
        stopStepEdit()
        macroActions.clear()
        stepIndex = -1
        lastRecordedAt = -1
        if (currentName !== "") {
            skipsStartKey = recordButton.activeFocus
            isRecordStart = true
        }
    }

    // While recording, the page holds the keyboard focus and keeps every key: they are
    // the macro's, and must not click or move anything.
    onIsRecordStartChanged: if (isRecordStart) forceActiveFocus()
    Keys.onPressed: event => event.accepted = isRecordStart

    // A recorded event: with delays recorded, the time since the one before becomes a
    // delay step first.
    function recordEvent(name: string, isDown: bool): void {
        var now = clock ? clock.now() : Date.now()
        if (Scene.macroRecordDelays && lastRecordedAt >= 0) {
            var delay = MacroSteps.recordedDelay(now - lastRecordedAt)
            if (delay > 0)
                macroActions.append({ textX: String(delay), textR: MacroSteps.delayTag })
        }
        lastRecordedAt = +now
        macroActions.append({ textX: name, textR: isDown ? MacroSteps.downTag : MacroSteps.upTag })
    }

    function stopRecording() {
        if (!isRecordStart)
            return
        isRecordStart = false
        save()
    }

    // A key event from the hooks: a recorded step, or the key capture field's key.
    function detectKeyboard(isDown: bool, usbCode: int): void {
        if (!isShown)
            return
        if (isRecordStart) {
            if (skipsStartKey && (usbCode === spaceCode || Scene.isEnterKey(usbCode))) {
                skipsStartKey = isDown
                return
            }
            var name = Scene.keyName(usbCode)
            if (name !== undefined)
                recordEvent(name, isDown)
            return
        }
        if (capturingStep >= 0 && !buttonMenu.visible) {
            var name = Scene.keyName(usbCode)
            // The press of a key with a name ends the change; its release follows unused.
            if (skipsEnter && Scene.isEnterKey(usbCode)) {
                skipsEnter = isDown
                return
            }
            if (isDown && name !== undefined) {
                var index = capturingStep
                capturingStep = -1
                renameKeyStep(index, name)
            }
            return
        }
        insertGroup.detectKeyboard(isDown, usbCode)
    }

    // Leaving the page (another page, the settings panel) ends a recording as STOP does.
    onIsShownChanged: {
        if (!isShown)
            stopRecording()
    }

    // The window is being minimised or closed.
    Connections {
        target: Scene
        function onWindowLeaving() {
            page.stopRecording()
        }
    }

    ListModel { id: macroActions }

    UndoHistory {
        id: editHistory
        onRestoreRequested: state => page.restoreSteps(state)
    }

    ShownImage {
        objectName: "backdrop"
        picture: Scene.sourceFnMacroBackground
    }

    MacroFiles {
        id: files
        x: 119
        y: 55
        enabled: !page.isRecordStart
        onStepsReplaced: page.refreshSteps()
        onTold: text => page.notice = text
        onStepsImported: (name, before, after) => editHistory.record({ name: name, steps: before }, { name: name, steps: after })
        onRenamed: (oldName, newName) => page.renameInHistory(oldName, newName)
    }

    MacroListHeader {
        id: actionHeader
        x: 468
        y: 55
        title: Scene.text(45)

        Button_2state {
            id: recordButton
            objectName: "recordButton"
            tip: Scene.text(131)
            enabled: page.currentName !== undefined && !page.isRecordStart
            source0: Scene.sourceRecord0
            source1: Scene.sourceRecord1
            onClicked: page.startRecording()
        }

        Button_2state {
            objectName: "stopButton"
            tip: Scene.text(132)
            enabled: page.isRecordStart
            source0: Scene.sourceStop0
            source1: Scene.sourceStop1
            onClicked: page.stopRecording()
        }
    }

    FileList {
        id: actionList
        objectName: "macroActionList"
        accessibleName: Scene.text(45)
        x: actionHeader.x
        y: actionHeader.y + actionHeader.height
        mdItems: macroActions
        currentIndex: page.stepIndex
        takesFocusOnClick: true
        // A delay typed in place: whole numbers up to the delay field's most.
        editPattern: new RegExp("\\d{0,5}")
        // The step tags in the language; the rows and the file keep the stored form.
        tagTexts: ({ [MacroSteps.downTag.trim()]: Scene.text(125), [MacroSteps.upTag.trim()]: Scene.text(126),
                     [MacroSteps.delayTag.trim()]: Scene.text(127) })
        onListElementClicked: index => page.stepClicked(index)
        onListElementActivated: (index, byKey) => page.editStep(index, byKey)
        onEditFileName_completed: (oldName, newName) => page.retimeDelayStep(page.stepIndex, newName)
    }

    // Over a key step that waits for its new key.
    Rectangle {
        objectName: "keyCaptureBar"
        x: actionList.x
        y: actionList.y + actionList.rowY(page.capturingStep)
        width: actionList.width
        height: actionList.rowHeight
        visible: page.capturingStep >= 0 && !buttonMenu.visible
        color: "black"
        border.width: 1
        border.color: Scene.globalSetting_color

        SceneText {
            anchors.centerIn: parent
            text: Scene.text(133)
        }
    }

    ListModel {
        id: buttonEntries
        Component.onCompleted: {
            for (var i = 0; i < page.buttonWords.length; ++i)
                append({ label: Scene.text(page.buttonWords[i]) })
        }
    }

    ContextMenu {
        id: buttonMenu
        objectName: "buttonMenu"
        cellName: "buttonEntry"
        entries: buttonEntries
        onChosen: (entry, row) => page.chooseButton(entry, row)
    }

    Checkbox {
        objectName: "recordDelays"
        x: 290
        y: 80
        chkStr: Scene.text(134)
        enabled: !page.isRecordStart
        isSelect: Scene.macroRecordDelays
        onClicked: select => Scene.macroRecordDelaysChosen(select)
    }

    // While recording: a blinking mark and the number of steps taken so far.
    Row {
        objectName: "recordingIndicator"
        x: 290
        y: 104
        spacing: 6
        visible: page.isRecordStart

        Rectangle {
            width: 10
            height: 10
            radius: 5
            anchors.verticalCenter: parent.verticalCenter
            color: "#FFE0303A"
            SequentialAnimation on opacity {
                running: page.isRecordStart
                loops: Animation.Infinite
                NumberAnimation { to: 0.2; duration: 500 }
                NumberAnimation { to: 1.0; duration: 500 }
            }
        }

        SceneText {
            objectName: "recordingCount"
            text: Scene.textWith(macroActions.count === 1 ? 135 : 136, macroActions.count)
            color: "#FFE0303A"
        }
    }

    MacroEditButtons {
        x: 446
        y: 77
        canEdit: page.stepIndex >= 0
        canPaste: page.scrapbook !== "" && page.currentName !== undefined
        onDeleteClicked: page.deleteStep()
        onCutClicked: page.cutStep()
        onPasteClicked: page.pasteStep()
        onCopyClicked: page.copyStep()
    }

    MacroInsertGroup {
        id: insertGroup
        x: 290
        y: 205 - fieldPitch
        canInsert: page.currentName !== undefined
        onRowsInserted: rows => page.insertRows(rows)
    }

    SceneText {
        objectName: "notice"
        x: files.x
        y: actionList.y + actionList.height + 10
        width: actionList.x + actionList.width - x
        wrapMode: Text.WordWrap
        text: page.notice
    }
}
