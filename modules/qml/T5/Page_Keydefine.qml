import QtQuick
import modules.qml
import "keycodes.js" as KeyCodes

// The key assignment page: the drawn keyboard, the function block that shows and changes
// what the selected key does, and the game mode box. The key codes on the page are a
// working copy; apply stores and sends them. A chosen macro is sent at once, and so is
// the game mode. Changes not yet applied can be undone and made again.
Item {
    id: page
    width: 759
    height: 442

    property int curKeyMatrix: 0
    // Where the backdrop's frame around the drawn keyboard ends; what lies below it keeps
    // clear of its border.
    readonly property int keyboardFrameBottom: 294
    property var macroNames: []
    property int maxMacro: 0

    readonly property var model: keyboard
    readonly property int applyProtectMs: 800
    readonly property string macroExtension: ".bin"
    readonly property alias history: editHistory

    // The item at the selected position (a key or a placeholder), or undefined.
    function selectedKey() {
        return keyboard.getKey[curKeyMatrix]
    }

    function setSelectedCode(code: int): void {
        var key = selectedKey()
        if (key)
            key.keyCode = code
    }

    // The working copy: every position's key code and combination.
    function assignments() {
        return { codes: keyboard.getKey.map(key => Number(key.keyCode)),
                 combos: keyboard.getKey.map((key, k) => Number(Scene.view.getCurrentKeyMatrix(k))) }
    }

    function restoreAssignments(state: var): void {
        for (var k = 0; k < keyboard.getKey.length && k < state.codes.length; ++k) {
            keyboard.getKey[k].keyCode = state.codes[k]
            if (Number(Scene.view.getCurrentKeyMatrix(k)) !== state.combos[k])
                Scene.view.ui_AAAAH_SetComboKeyMatrix(k, state.combos[k] & 0xFF, state.combos[k] >> 8, false)
        }
        var key = selectedKey()
        keyCodeToUI(key ? key.keyCode : 0)
        showLegends(state)
    }

    // Runs a change of the working copy; a change that changed something can be undone.
    function edit(change: var): void {
        var before = assignments()
        change()
        var after = assignments()
        if (JSON.stringify(before) !== JSON.stringify(after))
            editHistory.record(before, after)
        showLegends(after)
    }

    // Each key that is set to something else than its own function, or held with other
    // keys, shows that on its cap.
    function showLegends(state: var): void {
        var now = state === undefined ? assignments() : state
        for (var k = 0; k < keyboard.getKey.length; ++k) {
            var key = keyboard.getKey[k]
            if (key.matrix < 0)
                continue
            var combination = now.combos[k]
            key.legend = key.keyCode === key.keyCode_Default && combination === 0
                ? "" : KeyCodes.legendOf(key.keyCode, combination, code => Scene.keyName(code))
        }
    }

    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y: only what apply has not stored yet.
    function undo(): bool {
        return editHistory.undo()
    }

    function redo(): bool {
        return editHistory.redo()
    }

    function initUI(isFirst: bool, hwDef: var): void {
        editHistory.clear()
        if (isFirst) {
            keyboard.build(hwDef)
            maxMacro = Number(Scene.view.getMaxMacro())
        }
        refreshMacroList()
        Scene.view.getComboKey(false)
        for (var k = 0; k < keyboard.getKey.length; ++k)
            keyboard.getKey[k].keyCode = KeyCodes.codeFromPair(Scene.view.getKeydefine(k))
        var key = selectedKey()
        keyCodeToUI(key ? key.keyCode : 0)
        gameMode.isSelect = Number(Scene.view.ui_82H_GetKeyboardMode()) !== 0
        showLegends()
    }

    function translateStrings() {
        functions.translateStrings()
    }

    function refreshMacroList() {
        macroNames = Array.from(Scene.view.getMacroIniNames(), name => String(name).slice(0, -macroExtension.length))
    }

    // The keyboard slot of a macro configuration [index, repeat] (texts, as read back
    // from its file), or -1 when it holds none of the keyboard's slots.
    function slotOf(config: var): int {
        var slot = config && config.length > 0 ? Number(config[0]) : -1
        return Number.isInteger(slot) && slot >= 0 && slot < maxMacro ? slot : -1
    }

    // The picture of a key at rest (the dragged key's ghost).
    function pictureOf(key: Key_KeyDefine): url {
        return key.normalSource
    }

    // Whether a point of the drawn keyboard lies on the shown key input.
    function isOverKeyInput(at: point): bool {
        var p = keyboard.mapToItem(functions, at.x, at.y)
        var r = functions.keyInputRect
        return functions.isKeyInputShown && p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height
    }

    // Shows a key code in the function block.
    function keyCodeToUI(keyCode: var): void {
        var code = Number(keyCode)
        switch (KeyCodes.kindOf(code)) {
        case KeyCodes.kindPlain: {
            var combination = Number(Scene.view.getCurrentKeyMatrix(curKeyMatrix))
            if (combination > 0) {
                functions.showCombo(code, combination & 0xFF, combination >> 8)
                functions.showMenu(functions.kindCombo)
            } else {
                functions.showKey(code & 0xFF)
                functions.showMenu(functions.kindKeyboard)
            }
            break
        }
        case KeyCodes.kindMedia:
            functions.showMedia(code)
            functions.showMenu(functions.kindMedia)
            break
        case KeyCodes.kindMacro: {
            refreshMacroList()
            var shown = -1
            for (var i = 0; i < macroNames.length; ++i) {
                var config = Scene.view.loadMacroIniConfig(macroNames[i])
                if (config && config.length > 0 && Number(config[0]) === (code & 0xFF))
                    shown = i
            }
            functions.showMacro(shown)
            // The key's own mode: apply chooses the entry again and keeps it.
            functions.setRepeatMode(KeyCodes.repeatModeOf(code))
            functions.showMenu(functions.kindMacro)
            break
        }
        default:
            functions.showMenu(-1)
        }
    }

    // Macro entry `index` chosen: it is sent to its keyboard slot now, and the selected
    // key becomes its macro key in the ticked repeat mode. A macro without a slot of the
    // keyboard is not sent and leaves the key as it was.
    function chooseMacro(index: int): void {
        var name = macroNames[index]
        if (name === undefined)
            return
        var config = Scene.view.loadMacroIniConfig(name)
        var slot = slotOf(config)
        if (slot < 0 || config.length < 2)
            return
        Scene.view.setMacroIniConfig(name, config)
        Scene.view.ui_10H_SetMacroKey(slot, name)
        setSelectedCode(KeyCodes.macroKeyCode(functions.repeatMode, slot))
    }

    function dropKey(key: Key_KeyDefine, at: point): void {
        // The function block takes no input while it is off.
        if (!functions.enabled || !isOverKeyInput(at))
            return
        Scene.view.ui_AAAAH_SetComboKeyMatrix(curKeyMatrix, 0, 0, false)
        // Only a plain key's function is taken.
        if ((key.keyCode_Default >> 8) === 0) {
            setSelectedCode(key.keyCode_Default)
            functions.showKey(key.keyCode_Default)
        }
    }

    // A key pressed into the key input: the selected key does what that key does, and
    // loses its combination.
    function assignPlainKey(usage: int): void {
        Scene.view.ui_AAAAH_SetComboKeyMatrix(curKeyMatrix, 0, 0, false)
        setSelectedCode(usage)
    }

    function resetKey() {
        Scene.view.ui_AAAAH_SetComboKeyMatrix(curKeyMatrix, 0, 0, false)
        var key = selectedKey()
        if (key)
            key.keyCode = key.keyCode_Default
        keyCodeToUI(key ? key.keyCode : 0)
    }

    // The bottom bar's reset of every page: nothing is stored or sent until apply.
    function resetAll() {
        Scene.view.getComboKey(true)
        for (var k = 0; k < keyboard.getKey.length; ++k)
            keyboard.getKey[k].keyCode = keyboard.getKey[k].keyCode_Default
        var key = selectedKey()
        keyCodeToUI(key ? key.keyCode : 0)
    }

    // The matrix and the combination keys: one write of the profile file.
    function apply() {
        editHistory.clear()
        Scene.view.keepTogether(() => {
            Scene.view.ui_0C0DH_SetKeyMatrix(KeyCodes.matrixBytes(keyboard.getKey.map(key => key.keyCode)))
            Scene.view.ui_AAAAH_SetComboKeyMatrix(0, 0, 0, true)
        })
    }

    // The apply button: a macro entry shown is chosen again, so the ticked mode counts.
    function applyClicked() {
        Scene.protectRequested(applyProtectMs)
        if (functions.kind === functions.kindMacro && functions.macroIndex() >= 0)
            chooseMacro(functions.macroIndex())
        apply()
    }

    UndoHistory {
        id: editHistory
        onRestoreRequested: state => page.restoreAssignments(state)
    }

    ShownImage {
        objectName: "backdrop"
        picture: Scene.sourceFnKeydefineBackground
    }

    Model_KeyDefine_T5 {
        id: keyboard
        objectName: "keyboardModel"
        x: 23
        y: 97
        selectedMatrix: page.curKeyMatrix
        onKeyClicked: key => {
            page.curKeyMatrix = key.matrix
            page.keyCodeToUI(key.keyCode)
        }
        onDragKey: (key, at) => page.edit(() => page.dropKey(key, at))
    }

    Checkbox {
        id: gameMode
        objectName: "gameMode"
        x: 20
        y: 305
        chkStr: Scene.text(79)
        onClicked: select => Scene.view.ui_02H_SetKeyboardMode(select ? 1 : 0)
    }

    KeyFunctionMenu {
        id: functions
        objectName: "keyFunctions"
        x: 140
        y: 15
        enabled: gameMode.isSelect
        opacity: enabled ? 1.0 : 0.2
        macroNames: page.macroNames
        repeatModesY: page.keyboardFrameBottom + 10 - y
        isDragOverKeyInput: keyboard.draggedKey !== null && page.isOverKeyInput(keyboard.dragPoint)
        onKeyChosen: usage => page.edit(() => page.assignPlainKey(usage))
        onMediaChosen: code => page.edit(() => page.setSelectedCode(code))
        onMacroChosen: index => page.edit(() => page.chooseMacro(index))
        onMacroListRequested: page.refreshMacroList()
        onComboConfirmed: (code0, code1, code2) => page.edit(() => {
            if (code0 !== 0)
                page.setSelectedCode(code0)
            Scene.view.ui_AAAAH_SetComboKeyMatrix(page.curKeyMatrix, code1, code2, false)
        })
        onResetClicked: page.edit(() => page.resetKey())
        onApplyClicked: page.applyClicked()
    }

    // Why the function block is dimmed, where the user looks for it; gone once ticked.
    SceneText {
        objectName: "gameModeHint"
        x: functions.x
        y: functions.y + 32
        visible: !gameMode.isSelect
        text: Scene.textWith(145, Scene.text(79))
    }

    // The dragged key's picture, above everything on the page.
    Picture {
        objectName: "dragGhost"
        x: keyboard.x + keyboard.dragTopLeft.x
        y: keyboard.y + keyboard.dragTopLeft.y
        visible: keyboard.draggedKey !== null
        source: keyboard.draggedKey ? page.pictureOf(keyboard.draggedKey) : ""
        opacity: functions.isDragOverKeyInput ? 0.5 : 1.0
    }
}
