import QtQuick
import modules.qml

// The macro files: a header with its hidden add and delete buttons, the list of names
// (a left click chooses or unchooses a macro), and the LOAD / SAVE / RENAME / CANCEL menu
// of a right-clicked row. stepsReplaced asks the owner to read the chosen macro's steps
// again; told carries what the user must know about a refused change.
Item {
    id: files

    property int fileIndex: -1 // the chosen macro's row
    readonly property var currentName: fileIndex >= 0 && fileIndex < macroFiles.count ? macroFiles.get(fileIndex).textX : undefined

    signal stepsReplaced
    signal told(string text)
    // A macro's steps replaced by LOAD (before and after, as step lists).
    signal stepsImported(string name, var before, var after)
    signal renamed(string oldName, string newName)

    readonly property string macroExtension: ".bin"
    // The menu's right edge and top, in the page's coordinates: x 119, and 40 below the
    // row's top less the header's place.
    readonly property int menuRightX: 0
    readonly property int menuTopOffset: 40 - y

    function translateStrings() {
        contextEntries.setProperty(0, "label", Scene.text(84))
        contextEntries.setProperty(1, "label", Scene.text(85))
        contextEntries.setProperty(2, "label", Scene.text(112))
        contextEntries.setProperty(3, "label", Scene.text(78))
    }

    // The macro files from the folder; the macro `keep` (by default the chosen one)
    // stays chosen when it is still there.
    function refresh(keep: var): void {
        var chosen = keep
        if (keep === undefined)
            chosen = currentName
        fileIndex = -1
        macroFiles.clear()
        var names = Scene.view.getMacroIniNames()
        for (var i = 0; i < names.length; ++i)
            macroFiles.append({ textX: String(names[i]).slice(0, -macroExtension.length), textR: "" })
        fileIndex = chosen === undefined ? -1 : indexOf(chosen)
        files.stepsReplaced()
    }

    function indexOf(name: var): int {
        for (var i = 0; i < macroFiles.count; ++i) {
            if (macroFiles.get(i).textX === name)
                return i
        }
        return -1
    }

    function clicked(index: int): void {
        fileIndex = index === fileIndex ? -1 : index
        files.told("")
        files.stepsReplaced()
    }

    function runAction(entry: int, row: int): void {
        var name = row < macroFiles.count ? macroFiles.get(row).textX : undefined
        if (name === undefined)
            return
        if (entry === 0) {
            var before = Array.from(Scene.view.loadMacroIni(name), String)
            Scene.view.loadMacroIniFromFile(name)
            var after = Array.from(Scene.view.loadMacroIni(name), String)
            if (JSON.stringify(before) !== JSON.stringify(after))
                files.stepsImported(name, before, after)
            if (row === fileIndex)
                files.stepsReplaced()
        } else if (entry === 1) {
            Scene.view.saveMacroIniToFile(name)
        } else if (entry === 2) {
            list.editFileName(row)
        }
    }

    // A rename the list has shown: a name another macro has is refused here; otherwise
    // the view renames the file, and the list shows the folder as it now is, so a name
    // the library refused goes back to the old one.
    function rename(oldName: string, newName: string): void {
        var editedRow = list.lastEditedRow
        // The list already shows the new name in the edited row.
        var chosen = fileIndex === editedRow ? oldName : currentName
        var taken = false
        for (var i = 0; i < macroFiles.count; ++i) {
            if (i !== editedRow && macroFiles.get(i).textX === newName)
                taken = true
        }
        if (!taken)
            Scene.view.renameMacroIniFile(oldName, newName)
        refresh(chosen)
        var renamed = indexOf(newName) >= 0 && indexOf(oldName) < 0
        if (renamed)
            files.renamed(oldName, newName)
        if (chosen === oldName && renamed) {
            fileIndex = indexOf(newName)
            files.stepsReplaced()
        }
        if (taken)
            files.told(Scene.textWith(138, newName))
        else if (!renamed)
            files.told(Scene.textWith(139, oldName, newName))
        else
            files.told("")
    }

    function add() {
        var name = String(Scene.view.createMacroIni())
        if (name === "")
            return
        macroFiles.append({ textX: name, textR: "" })
        fileIndex = macroFiles.count - 1
        files.stepsReplaced()
    }

    function removeChosen() {
        if (currentName === undefined || !Scene.view.deleteMacroIni(currentName))
            return
        macroFiles.remove(fileIndex)
        fileIndex = -1
        files.stepsReplaced()
    }

    width: header.width
    height: header.height + list.height

    ListModel { id: macroFiles }

    ListModel {
        id: contextEntries
        ListElement { label: "LOAD" }
        ListElement { label: "SAVE" }
        ListElement { label: "RENAME" }
        ListElement { label: "CANCEL" }
    }

    MacroListHeader {
        id: header
        title: Scene.text(44)

        // Present for a folder the user fills; the shipped macros own the keyboard's slots.
        Button_2state {
            objectName: "addMacroButton"
            visible: false
            source0: Scene.sourceAdd0
            source1: Scene.sourceAdd1
            onClicked: files.add()
        }

        Button_2state {
            objectName: "deleteMacroButton"
            visible: false
            source0: Scene.sourceDelete0
            source1: Scene.sourceDelete1
            onClicked: files.removeChosen()
        }
    }

    FileList {
        id: list
        objectName: "macroFileList"
        accessibleName: Scene.text(44)
        // The row of the last rename, to tell a clash with another macro from its own name.
        property int lastEditedRow: -1
        y: header.height
        mdItems: macroFiles
        currentIndex: files.fileIndex
        opacity: enabled ? 1.0 : 0.2
        onListElementClicked: index => files.clicked(index)
        onListElementRightBtnClicked: index => contextMenu.openAt(index, files.menuRightX, index * rowHeight - contentY + files.menuTopOffset)
        onEditFileName_start: tarIndex => lastEditedRow = tarIndex
        onEditFileName_completed: (oldName, newName) => files.rename(oldName, newName)
    }

    ContextMenu {
        id: contextMenu
        objectName: "macroContextMenu"
        cellName: "macroEntry"
        entries: contextEntries
        onChosen: (entry, row) => files.runAction(entry, row)
    }
}
