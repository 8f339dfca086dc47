import QtQuick
import modules.qml
import "builtinstrings.js" as BuiltinStrings
import "textcolour.js" as TextColour

// The application-wide options: skin, sound, animations, language, a custom background
// picture and the size, colour and brightness of every text of the scene. A change takes
// effect at once; APPLY stores all of them in the configuration list, RESET brings back
// the factory configuration. The page also owns the string table and text style that
// the frame hands to every other part of the scene. It holds the settings from the
// start; its controls (Globalsetting_Controls) are made when it is first shown.
ShownImage {
    id: page
    width: 340
    height: 420
    picture: Scene.sourceGlobalsettingBackground

    // The text style, strings and skin of the whole scene.
    property int _Size: 11
    property color _Color: "#FF00FFFF"
    property color _ColorEnable: "#FFAAAAAA"
    property color _ColorDisable: "#80FFFFFF"
    property int _AnimationSpeed: 800
    property var _StringList: BuiltinStrings.table.slice()
    property string _FontFamily: "Arial"
    property int skin_No: 1
    property bool isCustomBackground: false
    property string _Url: "https://valdrin.example/qn9"

    // The frame re-skins the scene.
    signal skinApplied()
    // A language was loaded: the frame renames the texts that do not follow the table.
    signal languageLoaded(string code)
    // APPLY is done: the frame closes the panel.
    signal closeRequested()

    // The choices, as positions in their controls; APPLY stores them so.
    property int soundChoice: 0 // 0 on, 1 off
    property int animationChoice: 0 // 0 on (800 ms), 1 off (10 ms)
    property int languageChoice: -1 // row of the loaded language; -1 while none is
    property int sizeChoice: 0 // 0 normal, 1 larger
    property bool isSkinShow: true // more than one skin is installed

    // The text colour: the selected one of the seven swatches, the colour shown in the
    // inputs and the brightness step.
    property var swatchColours: [[0, 255, 255], [255, 200, 150], [255, 180, 0], [200, 200, 100],
                                 [200, 170, 255], [255, 180, 180], [160, 190, 160]]
    property int swatchIndex: 0
    property int _R: 255
    property int _G: 255
    property int _B: 255
    property int brightnessStep: 7

    readonly property int sizeNormal: 11
    readonly property int sizeLarger: 12
    readonly property int animationNormal: 800
    readonly property int animationFast: 10
    readonly property int controlX: 139
    readonly property int controlTop: 22
    readonly property int controlTopWithoutSkin: 11
    readonly property int controlSpacing: 10
    readonly property int labelGap: 20

    // Configuration list positions.
    readonly property int cfgSkin: 1
    readonly property int cfgSound: 2
    readonly property int cfgAnimation: 3
    readonly property int cfgLanguage: 4
    readonly property int cfgBackgroundOn: 5
    readonly property int cfgBackground: 6
    readonly property int cfgSize: 7
    readonly property int cfgSwatches: 8
    readonly property int cfgSwatchIndex: 29
    readonly property int cfgBrightness: 30
    readonly property int cfgUrl: 31
    readonly property int cfgRecordDelays: 32
    // The list as last read or stored, for storing one setting changed outside the panel.
    property var storedList: []

    // Loads the configuration list and shows it. Entries the list lacks leave their
    // settings as they are.
    function initUI() {
        var list = Scene.view.loadApConfig()
        storedList = Array.from(list)
        // The language rows are listed even without a configuration, so one can be chosen.
        rebuildLanguages()
        if (list.length > 0)
            applyConfiguration(list)
        isSkinShow = Scene.view.getIsSkinShow()
        showChoices()
    }

    // The controls, once made, show the current choices.
    function showChoices(): void {
        if (madeControls)
            madeControls.showChoices()
    }

    function applyConfiguration(list: var): void {
        var has = i => i < list.length
        if (has(cfgSkin)) {
            var skin = configInt(list[cfgSkin])
            // A skin the page does not offer would leave the scene without pictures.
            skin_No = skin >= 1 && skin <= skinModel.count ? skin : 1
            skinApplied()
        }
        if (has(cfgSound)) {
            soundChoice = configChoice(list[cfgSound])
            Scene.view.setEnableAudio(soundChoice === 0)
        }
        if (has(cfgAnimation))
            chooseAnimation(configChoice(list[cfgAnimation]))
        if (has(cfgLanguage)) {
            var row = configInt(list[cfgLanguage])
            if (row >= 0 && row < languageModel.count)
                loadLanguage(row)
            else
                languageChoice = -1 // that language is gone: the current strings stay
        }
        if (has(cfgBackground))
            Scene.sourceCustomBackground = String(list[cfgBackground])
        if (has(cfgBackgroundOn))
            // Without a picture the translucent window would show nothing behind the pages.
            isCustomBackground = configBool(list[cfgBackgroundOn]) && String(Scene.sourceCustomBackground) !== ""
        if (has(cfgSize))
            chooseSize(configChoice(list[cfgSize]))
        for (var k = 0; k < swatchColours.length; ++k) {
            var i = cfgSwatches + 3 * k
            if (has(i + 2))
                setSwatch(k, configChannel(list[i]), configChannel(list[i + 1]), configChannel(list[i + 2]))
        }
        if (has(cfgSwatchIndex))
            selectSwatch(clamp(configInt(list[cfgSwatchIndex]), 0, swatchColours.length - 1))
        if (has(cfgBrightness))
            setBrightness(clamp(configInt(list[cfgBrightness]), 0, TextColour.BRIGHTNESS_STEPS))
        if (has(cfgUrl))
            _Url = String(list[cfgUrl])
        // Off unless the configuration says on (a factory configuration lacks the entry).
        Scene.macroRecordDelays = has(cfgRecordDelays) && configBool(list[cfgRecordDelays])
    }

    // The list APPLY stores: version 1, then every setting (its layout is the one
    // applyConfiguration reads).
    function configurationList(): var {
        var list = [1, skin_No, soundChoice, animationChoice, languageChoice, isCustomBackground,
                      String(Scene.sourceCustomBackground), sizeChoice]
        for (var k = 0; k < swatchColours.length; ++k)
            list.push(...swatch(k))
        list.push(swatchIndex, brightnessStep, _Url, Scene.macroRecordDelays)
        return list
    }

    function apply() {
        takePendingInput()
        storedList = configurationList()
        Scene.view.saveApConfig(storedList)
        closeRequested()
    }

    // The macro page's delay switch, stored at once with the rest as last stored (the
    // panel's unapplied choices stay unapplied).
    function storeRecordDelays(on: bool): void {
        Scene.macroRecordDelays = on
        var list = storedList.length >= cfgRecordDelays ? Array.from(storedList) : configurationList()
        list[cfgRecordDelays] = on
        storedList = list
        Scene.view.saveApConfig(list)
    }

    // A colour value still being typed counts: a click on a button takes no focus from
    // the field, and closing the panel should not lose it either.
    function takePendingInput() {
        if (madeControls)
            madeControls.takePendingInput()
    }

    // Back to the factory configuration.
    function resetApconfig() {
        takePendingInput()
        chooseSound(1)
        Scene.view.resetApconfig()
        initUI()
        Scene.view.playMedia_Index(0)
    }

    // Renames the drop-down entries that come from the string table.
    function translateStrings() {
        skinModel.setProperty(0, "textX", str(39))
        skinModel.setProperty(1, "textX", str(40))
        soundModel.setProperty(0, "textX", str(31))
        soundModel.setProperty(1, "textX", str(32))
        animationModel.setProperty(0, "textX", str(31))
        animationModel.setProperty(1, "textX", str(32))
    }

    // String k of the loaded language; the built-in one where the language lacks it.
    function str(k: int): var {
        var s = _StringList[k]
        return s === undefined ? BuiltinStrings.table[k] : s
    }

    // The language rows in the order of their English display names (the configuration
    // keeps the chosen row's position in that order), each labelled with the language's
    // name in itself, or its display name where the view gives none.
    function rebuildLanguages() {
        var map = Scene.view.chkLanguages()
        var ownNames = Scene.view.languageOwnNames()
        languageModel.clear()
        var names = Object.keys(map).sort()
        for (var n = 0; n < names.length; ++n) {
            var name = names[n]
            var code = String(map[name])
            var own = ownNames[code]
            languageModel.append({ textX: own ? String(own) : name, code: code })
        }
    }

    function loadLanguage(row: int): void {
        languageChoice = row
        var code = String(languageModel.get(row).code)
        _StringList = Scene.view.getGlobalStrings(code)
        languageLoaded(code)
        var family = _StringList[0]
        if (family)
            _FontFamily = "" + family
    }

    function chooseSkin(index: int): void {
        skin_No = index + 1
        skinApplied()
    }

    function chooseSound(index: int): void {
        soundChoice = index
        if (index === 0) {
            Scene.view.setEnableAudio(true)
            Scene.view.playMedia_Index(0)
        } else {
            Scene.view.setEnableAudio(false)
            Scene.view.clearAllMedia()
        }
    }

    function chooseAnimation(index: int): void {
        animationChoice = index
        _AnimationSpeed = index === 0 ? animationNormal : animationFast
    }

    // The two size boxes act as one choice: a click on the chosen one keeps it chosen.
    function chooseSize(index: int): void {
        sizeChoice = index
        _Size = index === 0 ? sizeNormal : sizeLarger
        showChoices()
    }

    // The background toggle: off asks for a picture, on drops it.
    function toggleBackground() {
        if (isCustomBackground) {
            isCustomBackground = false
            Scene.sourceCustomBackground = ""
            return
        }
        var path = Scene.view.getCustomFilePath()
        Scene.sourceCustomBackground = path === "" ? "" : "file:" + path
        isCustomBackground = path !== ""
    }

    function selectSwatch(k: int): void {
        swatchIndex = k
        var c = swatch(k)
        _R = +c[0]
        _G = +c[1]
        _B = +c[2]
        updateTextColour()
    }

    // A colour from the strip or the inputs becomes the selected swatch's colour.
    function setCurrentColour(r: int, g: int, b: int): void {
        _R = r
        _G = g
        _B = b
        setSwatch(swatchIndex, r, g, b)
        updateTextColour()
    }

    // Swatch k as [red, green, blue].
    function swatch(k: int): var {
        return swatchColours[k].slice()
    }

    function setSwatch(k: int, r: int, g: int, b: int): void {
        var colours = swatchColours.slice()
        colours[k] = [r, g, b]
        swatchColours = colours
    }

    function setBrightness(step: int): void {
        brightnessStep = step
        updateTextColour()
    }

    function updateTextColour() {
        _Color = chosenColour()
    }

    // The colour of the inputs at the brightness step.
    function chosenColour(): color {
        return Qt.rgba(_R / 255, _G / 255, _B / 255, TextColour.brightnessValue(brightnessStep) / 255)
    }

    // Configuration entries are numbers, booleans or texts as stored, or texts when read
    // back from the file.
    function configInt(v: var): int {
        var n = parseInt(String(v), 10)
        return isNaN(n) ? 0 : n
    }

    function configBool(v: var): bool {
        if (typeof v === "string")
            return v !== "" && v !== "0" && v.toLowerCase() !== "false"
        return Boolean(v)
    }

    function configChoice(v: var): int {
        return configInt(v) === 0 ? 0 : 1
    }

    function configChannel(v: var): int {
        return clamp(configInt(v), 0, 255)
    }

    function clamp(v: int, low: int, high: int): int {
        return Math.min(high, Math.max(low, v))
    }

    readonly property ListModel skinModel: ListModel {
        ListElement { textX: "SKIN 1" }
        ListElement { textX: "SKIN 2" }
    }

    readonly property ListModel soundModel: ListModel {
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }

    readonly property ListModel animationModel: ListModel {
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }

    readonly property ListModel languageModel: ListModel {}

    // The controls, made when the page is first shown. They are named by their file: a
    // typed reference would load their type, and every control type, at start-up.
    Loader {
        id: controls
        anchors.fill: parent
        visible: !page.showingRules
    }
    readonly property var madeControls: controls.item // a Globalsetting_Controls, once made
    onShownChanged: {
        if (shown && !madeControls)
            controls.setSource("Globalsetting_Controls.qml", { settingsPage: page })
        if (!shown)
            showingRules = false // the panel opens on its controls again
    }

    // The rules of the automatic profiles, in place of the controls while shown; read
    // again each time they are opened, for the window the user came from.
    property bool showingRules: false
    function showRules() {
        takePendingInput()
        showingRules = true
        rules.setSource("AutoProfileRules.qml", { settingsPage: page })
        rules.forceActiveFocus()
    }
    Loader {
        id: rules
        objectName: "autoProfileRules"
        anchors.fill: parent
        active: page.showingRules
    }
    Connections {
        target: rules.item
        ignoreUnknownSignals: true
        function onBackRequested() { page.showingRules = false }
    }
}
