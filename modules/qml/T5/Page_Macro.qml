import QtQuick
import modules.qml
import "macrosteps.js" as MacroSteps

// The macro editor page: the macro files at the left, the steps of the chosen macro at
// the right, recording from the live keyboard, and the controls that insert, delete,
// cut, copy and paste steps. Every change is saved at once; the view sends a saved macro
// that owns a keyboard slot to the keyboard.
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

    readonly property var currentName: files.currentName
    // Keys reach the page only while the user sees it (not hidden, dimmed or minimised).
    readonly property bool isShown: visible && enabled

    function initUI() {
        files.refresh()
    }

    function translateStrings() {
        files.translateStrings()
    }

    function refreshSteps() {
        macroActions.clear()
        stepIndex = -1
        if (currentName === undefined)
            return
        const steps = Scene.view.loadMacroIni(currentName)
        for (let i = 0; i < steps.length; ++i)
            macroActions.append(MacroSteps.split(steps[i]))
    }

    // Stores the steps; the list is emptied when they could not be stored, so it never
    // shows steps the file does not hold.
    function save() {
        if (currentName === undefined)
            return
        const steps = []
        for (let i = 0; i < macroActions.count; ++i)
            steps.push(MacroSteps.join(macroActions.get(i)))
        if (Scene.view.saveMacroIni(currentName, steps)) {
            notice = ""
            return
        }
        macroActions.clear()
        stepIndex = -1
        notice = "The macro " + currentName + " could not be saved."
    }

    function stepClicked(index) {
        stepIndex = index === stepIndex ? -1 : index
    }

    // New rows go before the selected step, which stays selected; else at the end.
    function insertRows(rows) {
        if (currentName === undefined)
            return
        const at = stepIndex >= 0 && stepIndex < macroActions.count ? stepIndex : macroActions.count
        for (let i = 0; i < rows.length; ++i)
            macroActions.insert(at + i, rows[i])
        if (stepIndex >= 0)
            stepIndex += rows.length
        save()
    }

    function selectedStep() {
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
        const row = MacroSteps.split(scrapbook)
        if (!isUnlimitedCopy)
            scrapbook = ""
        insertRows([row])
    }

    function startRecording() {
        if (currentName === undefined || isRecordStart)
            return
        macroActions.clear()
        stepIndex = -1
        if (currentName !== "")
            isRecordStart = true
    }

    function stopRecording() {
        if (!isRecordStart)
            return
        isRecordStart = false
        save()
    }

    // A key event from the hooks: a recorded step, or the key capture field's key.
    function detectKeyboard(isDown, usbCode) {
        if (!isShown)
            return
        if (isRecordStart) {
            const name = Scene.keyName(usbCode)
            if (name !== undefined)
                macroActions.append({ textX: name, textR: isDown ? MacroSteps.downTag : MacroSteps.upTag })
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
    }

    MacroListHeader {
        id: actionHeader
        x: 468
        y: 55
        title: Scene.text(45)

        Button_2state {
            objectName: "recordButton"
            enabled: page.currentName !== undefined && !page.isRecordStart
            source0: Scene.sourceRecord0
            source1: Scene.sourceRecord1
            onClicked: page.startRecording()
        }

        Button_2state {
            objectName: "stopButton"
            enabled: page.isRecordStart
            source0: Scene.sourceStop0
            source1: Scene.sourceStop1
            onClicked: page.stopRecording()
        }
    }

    FileList {
        id: actionList
        objectName: "macroActionList"
        x: actionHeader.x
        y: actionHeader.y + actionHeader.height
        mdItems: macroActions
        currentIndex: page.stepIndex
        onListElementClicked: index => page.stepClicked(index)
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
