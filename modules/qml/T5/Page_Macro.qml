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
    property int fileIndex: -1 // the chosen macro's row
    property int stepIndex: -1 // the selected step's row
    // What the user is told about the last failed change; empty when nothing failed.
    property string notice: ""

    readonly property var currentName: fileIndex >= 0 && fileIndex < macroFiles.count ? macroFiles.get(fileIndex).textX : undefined
    readonly property string macroExtension: ".bin"
    readonly property int menuRightX: 119
    readonly property int menuTopOffset: 40
    // Keys reach the page only while the user sees it (not hidden, dimmed or minimised).
    readonly property bool isShown: visible && enabled

    function initUI() {
        refreshFiles()
    }

    function translateStrings() {
        contextEntries.setProperty(0, "label", Scene.text(84))
        contextEntries.setProperty(1, "label", Scene.text(85))
        contextEntries.setProperty(2, "label", Scene.text(112))
        contextEntries.setProperty(3, "label", Scene.text(78))
    }

    // The macro files from the folder; the macro `keep` (by default the chosen one)
    // stays chosen when it is still there.
    function refreshFiles(keep) {
        const chosen = keep === undefined ? currentName : keep
        fileIndex = -1
        macroFiles.clear()
        const names = Scene.view.getMacroIniNames()
        for (let i = 0; i < names.length; ++i)
            macroFiles.append({ textX: String(names[i]).slice(0, -macroExtension.length), textR: "" })
        fileIndex = chosen === undefined ? -1 : indexOfFile(chosen)
        refreshSteps()
    }

    function indexOfFile(name) {
        for (let i = 0; i < macroFiles.count; ++i) {
            if (macroFiles.get(i).textX === name)
                return i
        }
        return -1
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

    function fileClicked(index) {
        fileIndex = index === fileIndex ? -1 : index
        notice = ""
        refreshSteps()
    }

    function fileRightClicked(index) {
        contextMenu.openAt(index, menuRightX, index * fileList.rowHeight - fileList.contentY + menuTopOffset)
    }

    function runFileAction(entry, row) {
        const name = row < macroFiles.count ? macroFiles.get(row).textX : undefined
        if (name === undefined)
            return
        if (entry === 0) {
            Scene.view.loadMacroIniFromFile(name)
            if (row === fileIndex)
                refreshSteps()
        } else if (entry === 1) {
            Scene.view.saveMacroIniToFile(name)
        } else if (entry === 2) {
            fileList.editFileName(row)
        }
    }

    // A rename the list has shown: a name another macro has is refused here; otherwise
    // the view renames the file, and the list shows the folder as it now is, so a name
    // the library refused goes back to the old one.
    function renameFile(oldName, newName) {
        const editedRow = fileList.lastEditedRow
        // The list already shows the new name in the edited row.
        const chosen = fileIndex === editedRow ? oldName : currentName
        let taken = false
        for (let i = 0; i < macroFiles.count; ++i) {
            if (i !== editedRow && macroFiles.get(i).textX === newName)
                taken = true
        }
        if (!taken)
            Scene.view.renameMacroIniFile(oldName, newName)
        refreshFiles(chosen)
        const renamed = indexOfFile(newName) >= 0 && indexOfFile(oldName) < 0
        if (chosen === oldName && renamed) {
            fileIndex = indexOfFile(newName)
            refreshSteps()
        }
        if (taken)
            notice = "Another macro is already called " + newName + "."
        else if (!renamed)
            notice = "The macro " + oldName + " could not be renamed to " + newName + "."
        else
            notice = ""
    }

    function addFile() {
        const name = String(Scene.view.createMacroIni())
        if (name === "")
            return
        macroFiles.append({ textX: name, textR: "" })
        fileIndex = macroFiles.count - 1
        refreshSteps()
    }

    function deleteFile() {
        if (currentName === undefined || !Scene.view.deleteMacroIni(currentName))
            return
        macroFiles.remove(fileIndex)
        fileIndex = -1
        refreshSteps()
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

    ListModel { id: macroFiles }
    ListModel { id: macroActions }

    ListModel {
        id: contextEntries
        ListElement { label: "LOAD" }
        ListElement { label: "SAVE" }
        ListElement { label: "RENAME" }
        ListElement { label: "CANCEL" }
    }

    Image {
        source: Scene.sourceFnMacroBackground
    }

    MacroListHeader {
        id: fileHeader
        x: 119
        y: 55
        title: Scene.text(44)

        // Present for a folder the user fills; the shipped macros own the keyboard's slots.
        Button_2state {
            objectName: "addMacroButton"
            visible: false
            source0: Scene.sourceAdd0
            source1: Scene.sourceAdd1
            onClicked: page.addFile()
        }

        Button_2state {
            objectName: "deleteMacroButton"
            visible: false
            source0: Scene.sourceDelete0
            source1: Scene.sourceDelete1
            onClicked: page.deleteFile()
        }
    }

    FileList {
        id: fileList
        objectName: "macroFileList"
        // The row of the last rename, to tell a clash with another macro from its own name.
        property int lastEditedRow: -1
        x: fileHeader.x
        y: fileHeader.y + fileHeader.height
        mdItems: macroFiles
        currentIndex: page.fileIndex
        enabled: !page.isRecordStart
        opacity: enabled ? 1.0 : 0.2
        onListElementClicked: index => page.fileClicked(index)
        onListElementRightBtnClicked: index => page.fileRightClicked(index)
        onEditFileName_start: tarIndex => lastEditedRow = tarIndex
        onEditFileName_completed: (oldName, newName) => page.renameFile(oldName, newName)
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
        x: fileHeader.x
        y: actionList.y + actionList.height + 10
        width: actionList.x + actionList.width - x
        wrapMode: Text.WordWrap
        text: page.notice
    }

    ContextMenu {
        id: contextMenu
        objectName: "macroContextMenu"
        cellName: "macroEntry"
        entries: contextEntries
        onChosen: (entry, row) => page.runFileAction(entry, row)
    }
}
