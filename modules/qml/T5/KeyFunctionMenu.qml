import QtQuick
import modules.qml
import "mediafunctions.js" as MediaFunctions

// The function block of the key assignment page: the first menu (KEYBOARD, MEDIA, MACRO,
// COMBO KEY), beside it the second control of the chosen kind, and the reset and apply
// buttons. It shows what the page tells it and reports what the user does; the page
// owns the key codes.
Item {
    id: block

    property var macroNames: []
    readonly property int kind: menu1.getCurIndex()
    readonly property int repeatMode: repeatModes.repeatMode
    readonly property bool isKeyInputShown: keyInput.visible
    // The key input's rectangle, for keys dropped on it.
    readonly property rect keyInputRect: Qt.rect(keyInput.x, keyInput.y, keyInput.width, keyInput.height)
    property bool isDragOverKeyInput: false
    // Where the repeat-mode boxes start, in the block's own coordinates.
    property real repeatModesY: 290

    signal keyChosen(int usage)
    signal mediaChosen(int code)
    signal macroChosen(int index)
    signal macroListRequested
    signal comboConfirmed(int code0, int code1, int code2)
    signal resetClicked
    signal applyClicked

    // First-menu entries.
    readonly property int kindKeyboard: 0
    readonly property int kindMedia: 1
    readonly property int kindMacro: 2
    readonly property int kindCombo: 3
    readonly property list<int> menuStrings: [46, 48, 50, 49]
    readonly property int secondX: menu1.width + 20
    readonly property int buttonsX: 420

    function showMenu(index: int): void { menu1.setCurIndex(index) }
    function showKey(usage: int): void { keyInput.setKeycodeUSB(usage) }
    function showCombo(code0: int, code1: int, code2: int): void { combo.setKeycodeUSB(code0, code1, code2) }
    function showMedia(code: int): void { mediaList.setCurIndex(MediaFunctions.codes.indexOf(code)) }
    function showMacro(index: int): void { macroList.setCurIndex(index) }
    function macroIndex(): int { return macroList.getCurIndex() }
    function setRepeatMode(mode: int): void { repeatModes.setRepeatMode(mode) }

    function translateStrings() {
        for (var i = 0; i < menuStrings.length; ++i)
            menuModel.setProperty(i, "textX", Scene.text(menuStrings[i]))
        for (var i = 0; i < MediaFunctions.codes.length; ++i)
            mediaModel.setProperty(i, "textX", Scene.text(MediaFunctions.firstString + i))
    }

    // A kind chosen by the user: its control starts empty.
    function clearSecondControls() {
        keyInput.setKeycodeUSB(-1)
        mediaList.setCurIndex(-1)
        macroList.setCurIndex(-1)
        combo.clear()
    }

    ListModel {
        id: menuModel
        Component.onCompleted: {
            for (var i = 0; i < block.menuStrings.length; ++i)
                append({ textX: Scene.text(block.menuStrings[i]) })
        }
    }

    ListModel {
        id: mediaModel
        Component.onCompleted: {
            for (var i = 0; i < MediaFunctions.codes.length; ++i)
                append({ textX: Scene.text(MediaFunctions.firstString + i) })
        }
    }

    // The first menu, then its second controls: the keyboard focus goes through them in
    // this order. An open list lies above the controls beside it (its own z).
    DropdownList {
        id: menu1
        objectName: "_menu1"
        mdItems: menuModel
        onListElementClicked: block.clearSecondControls()
    }

    KeyInput {
        id: keyInput
        objectName: "_menu2_0"
        x: block.secondX
        visible: block.kind === block.kindKeyboard
        isDragOver: block.isDragOverKeyInput
        onInputComplete: usage => block.keyChosen(usage)
    }

    DropdownList {
        id: mediaList
        objectName: "_menu2_2"
        x: block.secondX
        visible: block.kind === block.kindMedia
        mdItems: mediaModel
        defaultIndex: -1
        onListElementClicked: index => block.mediaChosen(MediaFunctions.codes[index])
    }

    FileListButton {
        id: macroList
        objectName: "_menu2_4"
        x: block.secondX
        visible: block.kind === block.kindMacro
        tip: Scene.text(155)
        mdItems: block.macroNames.map(name => ({ textX: name }))
        onRequestToUpdateList: block.macroListRequested()
        onListElementClicked: index => block.macroChosen(index)
    }

    ComboBox {
        id: combo
        objectName: "_menu2_6"
        x: block.secondX
        visible: block.kind === block.kindCombo
        onInputComplete: (code0, code1, code2) => block.comboConfirmed(code0, code1, code2)
    }

    MacroRepeatModes {
        id: repeatModes
        x: -10
        y: block.repeatModesY
        visible: block.kind === block.kindMacro
    }

    ResetApplyPair {
        x: block.buttonsX
        // Centred on the row of the menus.
        y: (menu1.height - height) / 2
        onResetClicked: block.resetClicked()
        onApplyClicked: {
            keyInput.isSelect = false // no key typed later lands in what was applied
            block.applyClicked()
        }
    }
}
