import QtQuick
import QtTest
import modules.qml

// The whole scene in German, from the language files the program ships: the macro page's
// words and step tags, the repeat modes, the notices, and the language list, whose rows
// show each language's own name while the stored choice stays a position in the order of
// the English names. Choosing English again turns the same texts back.
TestCase {
    id: testCase
    name: "Language"
    width: 1000
    height: 600
    visible: true
    when: windowShown

    Loader {
        id: loader
        active: false
        source: "qrc:/modules/qml/main.qml"
    }

    property var root: loader.item

    // The stored position of a language: its place among the English display names.
    function positionOf(displayName) {
        return Object.keys(shippedLanguages).sort().indexOf(displayName)
    }

    function part(name, within) {
        const found = findChild(within === undefined ? root : within, name)
        verify(found, "no scene element " + name)
        return found
    }

    function stepTags() {
        const list = part("macroActionList")
        const tags = []
        for (let i = 0; i < list.itemCount(); ++i) {
            tryVerify(() => findChild(list, "row" + i) !== null, 1000, "step row " + i)
            tags.push(part("tag", part("row" + i, list)).text)
        }
        return tags
    }

    function init() {
        failOnWarning(/.*/)
        ui_View.reset()
        ui_Ctl.reset()
        verify(positionOf("GERMAN") >= 0)
        // Sound off, animations short, German.
        ui_View.setAnswer("loadApConfig", ["1", "1", "1", "1", String(positionOf("GERMAN"))])
        ui_View.setAnswer("chkLanguages", shippedLanguages)
        ui_View.setAnswer("languageOwnNames", shippedOwnNames)
        for (const code in shippedStrings)
            ui_View.setAnswerFor("getGlobalStrings", code, shippedStrings[code])
        ui_View.setAnswer("getMaxProfile", 5)
        ui_View.setAnswer("ui_A1H_GetCurrentProfile", 0)
        ui_View.setAnswer("loadUsbStr", ["A"])
        ui_View.setAnswer("loadUsbCode", [4])
        ui_View.setAnswer("getMacroIniNames", ["Macro. 001.bin"])
        ui_View.setAnswerFor("loadMacroIni", "Macro. 001", ["A    [Down]", "A      [Up]", "1000   [Delay]"])
        loader.active = true
        root.initUI()
        root.run()
        tryCompare(part("pageArea"), "visible", true)
    }

    function cleanup() {
        loader.active = false
        Scene.globalSetting_stringList = []
    }

    // The macro page in German; its steps are still stored in their own form.
    function showMacro() {
        mouseClick(part("fnButton1"))
        tryCompare(part("pageArea"), "contentX", 0)
        const files = part("macroFileList")
        tryVerify(() => files.rowAt(20, 10) === 0, 1000, "macro row 0")
        mouseClick(files, 20, 10)
        return part("pageMacro")
    }

    // The settings panel slid in, its page shown.
    function openSettings() {
        mouseClick(part("settingsButton"))
        const panel = part("globalSettingPanel")
        tryVerify(() => panel.contentX === 0 && !panel.sliding && findChild(root, "applyButton") !== null)
    }

    function test_macroPageAndNoticesInGerman() {
        compare(ui_View.argsOf("getGlobalStrings"), ["094000"])
        const page = showMacro()
        compare(stepTags(), ["[Drücken]", "[Lösen]", "[Pause]"])
        compare(part("mouseList").mdItems.map(item => item.textX),
                ["MAUS【 LINKS 】", "MAUS【 RECHTS 】", "MAUS【 MITTE 】", "MAUS【 ZURÜCK 】", "MAUS【 VORWÄRTS 】"])
        compare(part("label", part("keyField")).text, "TASTE【 DRÜCKEN 】")
        compare([part("wordsBefore").text, part("delayInput").text, part("wordsAfter").text], ["PAUSE【 ", "1000", " 】ms"])
        compare(part("recordDelays").chkStr, "PAUSEN AUFNEHMEN")
        compare(part("recordButton").tip, "Tasten in das gewählte Makro aufnehmen")
        compare(part("buttonEntry3", page).label, "ZURÜCK")

        // A step inserted is stored in the file's form and shown in German.
        mouseClick(part("delayPlus"))
        compare(ui_View.argsOf("saveMacroIni"), ["Macro. 001", ["A    [Down]", "A      [Up]", "1000   [Delay]", "1000   [Delay]"]])
        compare(stepTags(), ["[Drücken]", "[Lösen]", "[Pause]", "[Pause]"])

        // The page's notice of a failed save, and the frame's notice of a replaced profile.
        ui_View.setAnswer("saveMacroIni", false)
        mouseClick(part("delayPlus"))
        compare(part("notice", page).text, "Das Makro Macro. 001 konnte nicht gespeichert werden.")
        ui_View.profileReplaced(0, true)
        tryCompare(part("notice"), "opacity", 1)
        compare(part("noticeText").text, "P01 wurde zurückgesetzt.")
        compare(part("noticeAction").text, "RÜCKGÄNGIG")

        // The repeat modes of a macro key, on the key page.
        part("keyPage").make()
        compare(["isAlways", "isAlways1", "isAlways2"].map(name => part(name, part("pageKeydefine")).chkStr),
                ["Makro läuft einmal nach dem Drücken der Taste", "Makro läuft in Schleife bis zum Loslassen der Taste",
                 "Makro läuft in Schleife bis zum nächsten Tastendruck"])
    }

    // The language rows show each language in itself, in the order of the English names;
    // the stored choice is the row's position in that order. English turns the texts back.
    function test_languageRowsInTheirOwnNames() {
        showMacro()
        openSettings()
        const languageList = part("languageList")
        const rows = languageList.mdItems
        compare([0, 1, 2].map(i => rows.get(i).textX), ["简体中文", "ENGLISH", "DEUTSCH"])
        compare(languageList.getCurIndex(), positionOf("GERMAN"))
        mouseClick(part("applyButton"))
        compare(ui_View.argsOf("saveApConfig")[0][4], positionOf("GERMAN"))

        openSettings()
        languageList.listElementClicked(positionOf("ENGLISH"))
        compare(ui_View.argsOf("getGlobalStrings"), ["075000"])
        compare(stepTags(), ["[Down]", "[Up]", "[Delay]"])
        compare(part("mouseList").mdItems[0].textX, "MOUSE【 LEFT 】")
        compare(part("buttonEntry3", part("pageMacro")).label, "BACK")
        compare(part("recordDelays").chkStr, "RECORD DELAYS")
        mouseClick(part("applyButton"))
        compare(ui_View.argsOf("saveApConfig")[0][4], positionOf("ENGLISH"))
    }
}
