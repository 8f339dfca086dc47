import QtQuick
import QtTest
import modules.qml

// The frame: opening and closing, page switching, the menus, busy protection, dimming.
TestCase {
    id: testCase
    name: "Frame"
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

    function part(name) {
        const found = findChild(root, name)
        verify(found, "no scene element " + name)
        return found
    }

    // A fresh scene, initialised from the stand-in view, with short animations unless a
    // case needs a slide it can catch running.
    // What the key page reads when it shows a profile (no keys: the stand-in view has no
    // layout), once it is made; made, it first asks for the macro slot count.
    readonly property var keyPageReload: ["getMacroIniNames", "getComboKey", "getCurrentKeyMatrix", "ui_82H_GetKeyboardMode"]
    readonly property var keyPageMade: ["getMaxMacro"].concat(keyPageReload)
    // What the colour page reads (colours, five pictures, record) once it is made, and
    // what the backlight page (colours, record) reads, after syncLed has brought the
    // keyboard's lighting.
    readonly property var colourPageReload: ["ui_B0H_GetColor"].concat(new Array(5).fill("ui_92H_GetUserPicture"),
                                                                        ["ui_88H_GetLEDType"])
    readonly property var lightingReload: ["ui_B0H_GetColor", "ui_88H_GetLEDType"]
    // Each page is made when first needed; made, the key, colour and backlight pages read
    // a profile again, in this order (the macro page reads none).
    readonly property var pagesReload: keyPageReload.concat(colourPageReload, lightingReload)
    readonly property var lazyPages: ["keyPage", "macroPage", "colourPage", "backlightPage"]
    // The pages they make, in the function menu's order.
    readonly property var pageNames: ["pageKeydefine", "pageMacro", "pageColor", "pageBackLighting"]

    // Every page made, as when the user has shown each once; the calls made so far dropped.
    function makePages() {
        for (const name of lazyPages)
            part(name).make()
        ui_View.reset()
    }

    function startScene(animationSpeed) {
        loader.active = true
        part("pageGlobalsetting")._AnimationSpeed = animationSpeed
        root.initUI()
    }

    // The opening sequence run to its end: frame shown, menus in place, no page.
    function openScene() {
        startScene(10)
        root.run()
        tryCompare(part("pageArea"), "visible", true)
        tryCompare(part("pa_X"), "running", false)
    }

    function init() {
        failOnWarning(/.*/)
        ui_View.reset()
        ui_Ctl.reset()
        ui_View.setAnswer("getMaxProfile", 5)
        ui_View.setAnswer("ui_A1H_GetCurrentProfile", 2)
    }

    function cleanup() {
        loader.active = false
    }

    function test_openingSequence() {
        startScene(10)
        verify(!root.visible)
        verify(!part("upItem").visible && !part("downItem").visible) // off the window
        root.run()
        verify(root.visible)
        compare(ui_View.argsOf("playMedia_Index"), [1])
        tryCompare(part("pageArea"), "visible", true)
        verify(part("upItem").visible && part("downItem").visible)
        compare(part("upItem").y, 0)
        compare(part("downItem").y, 600 - part("downItem").height)
        compare(part("logoWeb_img").y, 4)
        verify(part("fnItem").visible && part("pfItem").visible)
        compare(part("fnItem").x, 8)
        compare(part("pfItem").x, 1000 - part("pfItem").width - 8)
        compare(part("fnItem").currentIndex, -1)
        compare(part("pageArea").curID, -1)
    }

    // The opening moves and fades in the steps the drawing shows, whole pixels and 1/256
    // of opacity, to the end: no frame is drawn for a change that drawing would round away.
    function test_openingChangesInDrawnSteps() {
        startScene(300)
        const logo = part("logoWeb_img")
        const seen = {y: [], opacity: [], backdrop: []}
        const keepY = () => seen.y.push(logo.y)
        const keepOpacity = () => seen.opacity.push(logo.opacity)
        const keepBackdrop = () => seen.backdrop.push(part("envItem").opacity)
        logo.yChanged.connect(keepY)
        logo.opacityChanged.connect(keepOpacity)
        part("envItem").opacityChanged.connect(keepBackdrop)
        root.run()
        tryCompare(part("pageArea"), "visible", true, 5000)
        logo.yChanged.disconnect(keepY)
        logo.opacityChanged.disconnect(keepOpacity)
        part("envItem").opacityChanged.disconnect(keepBackdrop)
        for (const [what, values, step] of [["y", seen.y, 1], ["opacity", seen.opacity, 1 / 256],
                                             ["backdrop", seen.backdrop, 1 / 256]]) {
            verify(values.length > 5, what + " " + values.length)
            compare(values.filter(v => !Number.isInteger(v / step)), [], what)
        }
        // The backdrop, which redraws the whole window, fades in 30 steps a second: over
        // the 300 ms here, it takes only the out-circ values at the 9 marks 1/30 s apart
        // (a step is passed over when the machine is slow to draw).
        const marks = [1, 2, 3, 4, 5, 6, 7, 8, 9].map(k => Math.floor(Math.sqrt(1 - Math.pow(k / 9 - 1, 2)) * 256) / 256)
        verify(seen.backdrop.length <= 9, seen.backdrop)
        compare(seen.backdrop.filter(v => !marks.includes(v)), [])
        compare(logo.y, 4)
        compare(logo.opacity, 1)
        compare(part("envItem").opacity, 1)
    }

    function test_initUIReadsTheKeyboard() {
        startScene(10)
        compare(ui_View.calls.filter(c => c !== "playMedia_Index"),
                ["loadApConfig", "chkLanguages", "languageOwnNames", "getIsSkinShow", // the global settings page first
                 "loadHWDef", "loadUsbStr", "loadUsbCode", "getMaxProfile", "ui_A1H_GetCurrentProfile",
                 "syncLed"]) // no page: each is made when first shown
        compare(part("pfItem").currentIndex, 2)
    }

    function test_closingSequence() {
        openScene()
        mouseClick(part("closeButton"))
        compare(ui_View.argsOf("playMedia_Index"), [4])
        tryCompare(ui_Ctl, "calls", ["onClose"])
        compare(root.height, 0)
    }

    SignalSpy {
        id: windowLeavingSpy
        target: Scene
        signalName: "windowLeaving"
    }

    // Minimise, the close button and the tray's quit announce that the window leaves,
    // before it goes.
    function test_windowLeavingAnnounced_data() {
        return [
            { tag: "minimise", leave: () => mouseClick(part("minimiseButton")), call: "onMinimize" },
            { tag: "close button", leave: () => mouseClick(part("closeButton")), call: "onClose" },
            { tag: "quit", leave: () => root.close(), call: "onClose" },
        ]
    }

    function test_windowLeavingAnnounced(data) {
        openScene()
        windowLeavingSpy.clear()
        ui_Ctl.reset()
        data.leave()
        compare(windowLeavingSpy.count, 1)
        tryCompare(ui_Ctl, "calls", [data.call])
    }

    // show(index) from every state of the two slides: the pages in `before` are shown
    // and settled, then `trigger` starts the slide named by `during`.
    function test_show_data() {
        return [
            { tag: "no page, open one", before: [], during: "", index: 1, expectSlideIn: true },
            { tag: "page shown, close it", before: [1], during: "", index: -1, expectSlideOut: true },
            { tag: "page shown, switch", before: [1], during: "", index: 2, expectSlideOut: true },
            { tag: "during slide-out", before: [1], trigger: 2, during: "paBack_X", index: 3 },
            { tag: "during slide-in", before: [], trigger: 1, during: "pa_X", index: 0 },
        ]
    }

    function test_show(data) {
        startScene(800)
        const area = part("pageArea")
        const slideIn = part("pa_X")
        const slideOut = part("paBack_X")
        area.visible = true
        area.curID = -1
        for (const index of data.before) {
            area.show(index)
            tryCompare(slideOut, "running", false)
            tryCompare(slideIn, "running", false)
        }
        if (data.trigger !== undefined) {
            area.show(data.trigger)
            verify(part(data.during).running, data.during + " should be running")
        }
        ui_View.reset()

        area.show(data.index)
        compare(ui_View.argsOf("playMedia_Index"), [2])
        if (data.expectSlideIn) {
            verify(slideIn.running)
            compare(area.curID, data.index)
        }
        if (data.expectSlideOut)
            verify(slideOut.running)
        if (data.during === "paBack_X") {
            // The slide-out finished at once and the chosen page slides in.
            compare(area.curID, data.index)
            verify(slideIn.running)
        }
        if (data.during === "pa_X") {
            compare(area.curID, data.index)
            verify(!slideIn.running)
            compare(area.contentX, 0)
        }
        tryCompare(slideOut, "running", false)
        tryCompare(slideIn, "running", false)
        compare(area.curID, data.index)
        compare(area.contentX, data.index < 0 ? -2 * 759 : 0)
    }

    function test_currentFunctionEntryClosesThePage() {
        openScene()
        const area = part("pageArea")
        const macro = part("fnButton1")
        mouseClick(macro)
        compare(part("fnItem").currentIndex, 1)
        tryCompare(area, "contentX", 0)
        compare(area.curID, 1)
        mouseClick(macro)
        compare(part("fnItem").currentIndex, -1)
        tryCompare(area, "curID", -1)
        mouseClick(macro)
        compare(part("fnItem").currentIndex, 1)
        tryCompare(area, "curID", 1)
    }

    function test_profileLabels() {
        openScene()
        const menu = part("pfItem")
        menu.initProfile(10)
        tryVerify(() => findChild(root, "profileRow9")) // the list lays out its rows on the next frame
        const labels = []
        for (let i = 0; i < 10; ++i)
            labels.push(part("profileRow" + i).children[0].text)
        compare(labels, ["P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08", "P09", "P10"])
        menu.initProfile(3)
        tryCompare(part("profileList"), "count", 3)
    }

    function test_leftClickOnProfiles() {
        openScene()
        makePages()
        mouseClick(part("profileRow2")) // the current one
        compare(ui_View.calls, [])
        mouseClick(part("profileRow4"))
        compare(part("pfItem").currentIndex, 4)
        compare(ui_View.calls, ["ui_21H_SetCurrentProfile", "syncLed"].concat(pagesReload))
        compare(ui_View.argsOf("ui_21H_SetCurrentProfile"), [4])
    }

    // Each page is made when first shown; the key, colour and backlight pages also when
    // the bottom bar applies all. A page made reads the current profile, and from then on
    // it reads again with the others; one not made reads nothing.
    function test_pagesMadeWhenFirstNeeded_data() {
        return [
            { tag: "key page shown", index: 0, page: "pageKeydefine", reads: keyPageMade,
              reloads: keyPageReload },
            { tag: "macro page shown", index: 1, page: "pageMacro", reads: ["getMacroIniNames"],
              reloads: [] },
            { tag: "colour page shown", index: 2, page: "pageColor", reads: colourPageReload,
              reloads: colourPageReload },
            { tag: "backlight page shown", index: 3, page: "pageBackLighting", reads: lightingReload,
              reloads: lightingReload },
            { tag: "apply all", index: -1, reloads: pagesReload },
        ]
    }
    function test_pagesMadeWhenFirstNeeded(data) {
        openScene()
        for (const name of pageNames)
            compare(findChild(root, name), null, name)
        ui_View.reset()
        if (data.index >= 0) {
            part("pageArea").show(data.index)
            tryCompare(part(data.page), "visible", true)
            compare(ui_View.calls.filter(c => c !== "playMedia_Index"), data.reads)
            for (const name of pageNames.filter(name => name !== data.page))
                compare(findChild(root, name), null, name)
        } else {
            ui_View.setAnswer("ui_88H_GetLEDType", ["2", "60", "2", "0", "7", "224", "60"]) // the backlight page sends too
            part("main_T5").btnTotalApplyClicked()
            compare(findChild(root, "pageMacro"), null)
            // Read before their values are applied (the backlight page's record is the last
            // sent): what they apply is the profile's.
            const calls = ui_View.calls.join(",")
            const reads = [[keyPageMade, "ui_0C0DH_SetKeyMatrix"], [colourPageReload, "ui_30H_SetColor"],
                           [lightingReload, "ui_08H_SetLEDType"]]
            for (const [read, sent] of reads) {
                const at = calls.indexOf(read.join(","))
                verify(at >= 0 && at < calls.lastIndexOf(sent), calls)
            }
            compare(ui_View.countOf("ui_12H_SetUserPicture"), 5)
        }
        ui_View.reset()
        mouseClick(part("profileRow4"))
        compare(ui_View.calls, ["ui_21H_SetCurrentProfile", "syncLed"].concat(data.reloads))
    }

    // The macro page's context menu has built-in words: a page made after the language
    // was chosen takes the language's words when it is made.
    function test_macroPageMadeInTheChosenLanguage() {
        openScene()
        const strings = []
        strings[84] = "LADEN"
        strings[85] = "SPEICHERN"
        strings[112] = "UMBENENNEN"
        strings[78] = "ABBRECHEN"
        part("pageGlobalsetting")._StringList = strings
        part("pageArea").show(1)
        tryCompare(part("pageMacro"), "visible", true)
        compare([0, 1, 2, 3].map(i => part("macroEntry" + i).label), ["LADEN", "SPEICHERN", "UMBENENNEN", "ABBRECHEN"])
    }

    // The context menu's entries on the current row (2) and on another (0). Loading or
    // resetting the shown profile reloads the pages from its new file; nothing is read
    // back from the keyboard over it (no syncLed).
    function test_profileContextMenu_data() {
        return [
            { tag: "load current", row: 2, entry: 0, calls: ["loadProfile"].concat(pagesReload), reloads: 1 },
            { tag: "load other", row: 0, entry: 0, calls: ["loadProfile"], reloads: 0 },
            { tag: "save current", row: 2, entry: 1, calls: ["saveProfile"], reloads: 0 },
            { tag: "reset current", row: 2, entry: 2, calls: ["resetProfile"].concat(pagesReload), reloads: 1 },
            { tag: "reset other", row: 0, entry: 2, calls: ["resetProfile"], reloads: 0 },
            { tag: "cancel", row: 2, entry: 3, calls: [], reloads: 0 },
        ]
    }

    SignalSpy {
        id: profileReplacedSpy
        signalName: "profileReplaced"
    }

    function test_profileContextMenu(data) {
        openScene()
        makePages()
        const menu = part("profileContextMenu")
        mouseClick(part("profileRow" + data.row), 10, 10, Qt.RightButton)
        verify(menu.visible)
        compare(menu.x, 10 - 45)
        compare(menu.y, data.row * 26 + 10 + 85)
        compare(part("pfItem").currentIndex, 2)
        profileReplacedSpy.target = part("pfItem")
        profileReplacedSpy.clear()
        mouseClick(part("contextEntry" + data.entry))
        tryCompare(menu, "visible", false)
        compare(ui_View.calls, data.calls)
        if (data.calls.length > 0)
            compare(ui_View.argsOf(data.calls[0]), [data.row])
        compare(profileReplacedSpy.count, data.reloads)
        compare(part("pfItem").currentIndex, 2)
    }

    // A replaced profile file is told with an UNDO: clicked while shown, it asks the view
    // to put the file back; the pages read the shown profile again, and the user is told
    // (through the view) whether it worked.
    function test_profileReplacementUndo_data() {
        return [
            { tag: "reset of the shown profile", row: 2, isReset: true, undone: true, calls: ["undoProfileReplacement"].concat(pagesReload),
              told: "P03 was reset.", after: "P03 is back as it was." },
            { tag: "load of another", row: 0, isReset: false, undone: true, calls: ["undoProfileReplacement"],
              told: "P01 was loaded from the file.", after: "P01 is back as it was." },
            { tag: "refused", row: 2, isReset: true, undone: false, calls: ["undoProfileReplacement"],
              told: "P03 was reset.", after: "P03 could not be put back." },
        ]
    }

    function test_profileReplacementUndo(data) {
        openScene()
        makePages()
        ui_View.reset()
        ui_View.setAnswer("undoProfileReplacement", data.undone)
        ui_View.profileReplaced(data.row, data.isReset)
        const notice = part("notice")
        tryCompare(notice, "opacity", 1)
        compare(part("noticeText").text, data.told)
        const action = part("noticeAction")
        verify(action.visible)
        compare(action.text, "UNDO")
        mouseClick(action)
        compare(ui_View.calls, data.calls.concat(["tellUser"]))
        compare(ui_View.argsOf("undoProfileReplacement"), [data.row])
        compare(ui_View.argsOf("tellUser"), [data.after]) // told as the native side's notices are
        verify(!action.parent.visible)
    }

    // A press outside the open context menu closes it without an action, and still
    // reaches what lies under it.
    function test_profileContextMenuClosesOnAPressOutside() {
        openScene()
        makePages()
        const menu = part("profileContextMenu")
        mouseClick(part("profileRow0"), 10, 10, Qt.RightButton)
        verify(menu.visible)
        mouseClick(part("profileRow3"))
        tryCompare(menu, "visible", false)
        compare(part("pfItem").currentIndex, 3)
        compare(ui_View.calls, ["ui_21H_SetCurrentProfile", "syncLed"].concat(pagesReload))

        ui_View.reset()
        mouseClick(part("profileRow1"), 10, 10, Qt.RightButton)
        verify(menu.visible)
        mouseClick(root, 500, 300)
        tryCompare(menu, "visible", false) // a chosen action would run as it goes
        compare(ui_View.calls, [])
    }

    // A choice whose fade-out is cut short by another right click still runs, for the
    // row it was made on; the menu then serves the new row.
    function test_profileContextMenuChoiceCutShortStillRuns() {
        openScene()
        part("pageGlobalsetting")._AnimationSpeed = 1000
        ui_View.reset()
        const menu = part("profileContextMenu")
        mouseClick(part("profileRow0"), 10, 10, Qt.RightButton)
        mouseClick(part("contextEntry0")) // LOAD, fading out for a second
        mouseClick(part("profileRow3"), 10, 10, Qt.RightButton)
        compare(ui_View.calls, ["loadProfile"])
        compare(ui_View.argsOf("loadProfile"), [0])
        verify(menu.visible)
        mouseClick(part("contextEntry1")) // SAVE
        tryCompare(menu, "visible", false, 3000)
        compare(ui_View.calls, ["loadProfile", "saveProfile"])
        compare(ui_View.argsOf("saveProfile"), [3])
    }

    // The context menu's words fit their cells in every shipped language.
    function test_profileContextMenuWordsFit_data() {
        return [
            { tag: "English", words: ["LOAD", "SAVE", "RESET", "CANCEL"] },
            { tag: "German", words: ["LADEN", "SPEICHERN", "ZURÜCKSETZEN", "ABBRECHEN"] },
            { tag: "Chinese", words: ["载入", "保存", "重置", "取消"] },
        ]
    }
    function test_profileContextMenuWordsFit(data) {
        openScene()
        const strings = []
        strings[84] = data.words[0]
        strings[85] = data.words[1]
        strings[77] = data.words[2]
        strings[78] = data.words[3]
        part("pageGlobalsetting")._StringList = strings
        part("pfItem").translateStrings()
        for (let i = 0; i < 4; ++i) {
            const cell = part("contextEntry" + i)
            const label = cell.children[0]
            compare(label.text, data.words[i])
            verify(label.contentWidth <= cell.width, label.text + " " + label.contentWidth + " > " + cell.width)
            verify(cell.width >= 45)
        }
        // However wide, the menu ends at the pointer and leaves the profile rows clear.
        const menu = part("profileContextMenu")
        mouseClick(part("profileRow0"), 10, 10, Qt.RightButton)
        tryVerify(() => menu.x + menu.width === 10, 1000, "the menu ends at " + (menu.x + menu.width))
    }

    // The function entries' names fit their buttons in every shipped language.
    function test_functionNamesFit_data() {
        return [
            { tag: "English", words: ["KEY", "MACRO", "COLOR", "BACKLIGHTING"] },
            { tag: "German", words: ["TASTE", "MAKRO", "FARBE", "BELEUCHTUNG"] },
            { tag: "Chinese", words: ["按键", "宏", "灯光", "背光"] },
        ]
    }
    function test_functionNamesFit(data) {
        openScene()
        const strings = []
        strings[74] = data.words[0]
        strings[75] = data.words[1]
        strings[76] = data.words[2]
        strings[86] = data.words[3]
        part("pageGlobalsetting")._StringList = strings
        part("fnItem").translateStrings()
        for (let i = 0; i < 4; ++i) {
            const button = part("fnButton" + i)
            const label = button.children[1]
            compare(label.text, data.words[i])
            verify(label.x + label.contentWidth <= button.width - 4, label.text + " ends at " + (label.x + label.contentWidth))
        }
    }

    // The view's current profile changed under the scene (read from the keyboard after a
    // replug): the menu shows it and the pages take its lighting from the keyboard,
    // without switching the keyboard again.
    function test_menuFollowsTheViewsProfile() {
        loader.active = true
        ui_View.currentProfileChanged(3) // before the pages are built: nothing to follow
        compare(part("pfItem").currentIndex, 0)
        startScene(10)
        compare(part("pfItem").currentIndex, 2)
        makePages()
        ui_View.currentProfileChanged(4)
        compare(part("pfItem").currentIndex, 4)
        compare(ui_View.calls, ["syncLed"].concat(pagesReload))
        ui_View.reset()
        ui_View.currentProfileChanged(4) // already shown
        compare(ui_View.calls, [])
    }

    // The bottom bar's apply: every page applies its settings, and all of it is one write
    // of the profile file (the pages' own groups lie within the bar's).
    function test_applyAllIsOneWrite() {
        openScene()
        ui_View.reset()
        ui_View.setAnswer("ui_88H_GetLEDType", ["2", "60", "2", "0", "7", "224", "60"]) // the backlight page sends too
        mouseClick(part("totalApplyButton"))
        const calls = ui_View.calls.filter(name => name.endsWith("Together") || name.indexOf("Set") > 0)
        let depth = 0
        const outside = []
        for (const name of calls) {
            depth += name === "keepTogether" ? 1 : name === "keptTogether" ? -1 : 0
            if (depth === 0 && name !== "keptTogether")
                outside.push(name)
        }
        compare(outside, [])
        compare(calls[calls.length - 1], "keptTogether")
        compare(calls.filter(name => name === "keptTogether").length, 3) // the bar's, the key and colour pages'
        verify(calls.indexOf("ui_0C0DH_SetKeyMatrix") > 0 && calls.indexOf("ui_30H_SetColor") > 0)
        verify(calls.indexOf("ui_08H_SetLEDType") > 0) // the backlight page's record
    }

    function test_busyProtection() {
        openScene()
        const busy = part("protectUIItem")
        root.setProtectUI(200)
        verify(!ui_View.enabled)
        verify(busy.visible)
        // Clear of the page area, where the keys are drawn.
        const page = part("pageArea")
        verify(busy.mapToItem(root, 0, busy.height).y <= page.mapToItem(root, 0, 0).y,
               "the busy text reaches into the page area")
        tryCompare(ui_View, "enabled", true)
        verify(!busy.visible)

        // The start-up pair: 1 ms, then 0 ms.
        ui_View.reset()
        root.setProtectUI(1)
        root.setProtectUI(0)
        tryCompare(ui_View, "enabled", true)
        verify(!busy.visible)
        compare(ui_View.calls, ["setEnabled", "setEnabled", "setEnabled"])

        // While the keyboard works on what it was sent the view stays held past the
        // interval, and is let go as soon as the keyboard is done.
        ui_View.keyboardBusy = true
        root.setProtectUI(1)
        tryCompare(part("protectIntervalTimer"), "running", false) // the interval is over
        verify(!ui_View.enabled)
        ui_View.keyboardBusy = false
        verify(ui_View.enabled)
        verify(!busy.visible)

        // Done before the interval: let go at once.
        root.setProtectUI(10000)
        ui_View.keyboardBusy = true
        ui_View.keyboardBusy = false
        verify(ui_View.enabled)

        // A keyboard that stops answering holds it at most protectLimitMs.
        const limit = root.protectLimitMs
        root.protectLimitMs = 100
        ui_View.keyboardBusy = true
        root.setProtectUI(1)
        tryCompare(ui_View, "enabled", true)
        verify(ui_View.keyboardBusy)
        ui_View.keyboardBusy = false
        root.protectLimitMs = limit
    }

    function test_settingsPanelDimsTheDeviceArea() {
        openScene()
        const dimmed = ["pageArea", "fnItem", "pfItem", "downItem"]
        const panel = part("globalSettingPanel")
        mouseClick(part("settingsButton"))
        compare(ui_View.argsOf("playMedia_Index"), [2])
        verify(part("upItem").isGlobalSettingSelect)
        verify(panel.visible)
        for (const name of dimmed) {
            compare(part(name).opacity, 0.2, name)
            verify(!part(name).enabled, name)
        }
        compare(part("upItem").opacity, 1.0)
        // The bar's buttons are dimmed once, with the bar.
        compare(part("totalResetButton").opacity, 1.0)
        mouseClick(part("fnButton0"))
        compare(part("fnItem").currentIndex, -1)

        mouseClick(part("settingsButton"))
        verify(!part("upItem").isGlobalSettingSelect)
        tryCompare(panel, "visible", false)
        for (const name of dimmed)
            compare(part(name).opacity, 1.0, name)
    }

    // The focus rings under `item`.
    function focusRings(item) {
        let rings = item.objectName === "focusRing" ? [item] : []
        for (let i = 0; i < item.children.length; ++i)
            rings = rings.concat(focusRings(item.children[i]))
        return rings
    }

    // The items Tab (or Shift+Tab) reaches from where the focus is, once round; each
    // shows that it has the focus (the drawn keyboard around its selected key, none
    // here).
    function tabWalk(key) {
        const rings = focusRings(root)
        const reached = []
        for (let n = 0; n < 80; ++n) {
            keyClick(key)
            const item = root.Window.activeFocusItem
            verify(item, "the focus left the scene")
            if (reached.length > 0 && item === reached[0])
                return reached
            reached.push(item)
            if (item.objectName !== "keyboardModel")
                verify(rings.some(ring => ring.visible && ring.focusedItem === item), "no focus shown on " + item.objectName)
        }
        fail("the focus never came round: " + reached.map(item => item.objectName))
    }

    // With the key page shown in game mode, Tab goes through the function menu, the
    // page's controls, the profile rows, the bottom bar and the top bar, showing where it
    // is; each stop has a name and a role for a screen reader; Shift+Tab goes back the
    // same way, and Space on APPLY applies.
    function test_tabWalksEveryControlWithAVisibleFocus() {
        ui_View.setAnswer("ui_82H_GetKeyboardMode", "1")
        openScene()
        mouseClick(part("fnButton0"))
        tryCompare(part("pageKeydefine"), "visible", true)
        tryVerify(() => part("gameMode").isSelect)
        const walk = tabWalk(Qt.Key_Tab)
        const names = walk.map(item => item.objectName)
        for (const item of walk) {
            verify(item.Accessible.name !== "", "no name: " + item.objectName)
            verify(item.Accessible.role !== Accessible.NoRole, "no role: " + item.objectName)
        }
        compare(names, ["fnButton0", "fnButton1", "fnButton2", "fnButton3",
                        "keyboardModel", "gameMode", "_menu1", "_menu2_0", "resetButton", "applyButton",
                        "profileRow0", "profileRow1", "profileRow2", "profileRow3", "profileRow4",
                        "totalResetButton", "totalApplyButton", "settingsButton", "minimiseButton", "closeButton"])
        const back = tabWalk(Qt.Key_Backtab)
        compare(back.map(item => item.objectName), names.slice().reverse())

        while (root.Window.activeFocusItem !== part("applyButton"))
            keyClick(Qt.Key_Tab)
        ui_View.reset()
        keyClick(Qt.Key_Space)
        verify(ui_View.calls.indexOf("ui_0C0DH_SetKeyMatrix") >= 0, ui_View.calls)
    }

    // On every page and in the settings panel, each control Tab reaches shows the focus
    // and has a name and a role for a screen reader.
    function test_everyPageIsWalkedWithNamedControls_data() {
        return [{ tag: "macro", page: 1 }, { tag: "colour", page: 2 }, { tag: "backlight", page: 3 },
                { tag: "settings", page: -1 }]
    }

    function test_everyPageIsWalkedWithNamedControls(data) {
        ui_View.setAnswer("getMacroIniNames", ["Macro. 001.bin"])
        ui_View.setAnswer("ui_88H_GetLEDType", ["2", "60", "2", "0", "7", "224", "60"]) // a wave: every control in use
        openScene()
        if (data.page >= 0) {
            mouseClick(part("fnButton" + data.page))
            tryCompare(part(pageNames[data.page]), "visible", true)
        } else {
            mouseClick(part("settingsButton"))
            tryVerify(() => part("pageGlobalsetting").activeFocus)
        }
        const walk = tabWalk(Qt.Key_Tab)
        verify(walk.length > (data.page >= 0 ? 16 : 6), walk.map(item => item.objectName))
        for (const item of walk) {
            verify(item.Accessible.name !== "", "no name: " + item + " " + item.objectName)
            verify(item.Accessible.role !== Accessible.NoRole, "no role: " + item.objectName)
        }
    }

    // Escape closes the open settings panel, whose page has the focus once in.
    function test_escapeClosesTheSettingsPanel() {
        openScene()
        mouseClick(part("settingsButton"))
        tryVerify(() => part("pageGlobalsetting").activeFocus)
        keyClick(Qt.Key_Tab)
        compare(root.Window.activeFocusItem, part("skinList"))
        keyClick(Qt.Key_Escape)
        verify(!part("upItem").isGlobalSettingSelect)
        tryCompare(part("globalSettingPanel"), "visible", false)
        verify(part("settingsButton").activeFocus)
    }

    // A slide long enough to be caught, from a scene opened with short animations.
    function openSceneWithSlowSlides() {
        openScene()
        part("pageGlobalsetting")._AnimationSpeed = 1000
    }

    // The panel slides as a picture of the settings page, taken as the slide starts: the
    // page is hidden meanwhile, and the picture stands exactly where the page would.
    function test_settingsPanelSlidesAsAPictureOfThePage() {
        openSceneWithSlowSlides()
        const panel = part("globalSettingPanel")
        const page = part("pageGlobalsetting")
        const picture = part("slidePicture")
        part("upItem").isGlobalSettingSelect = true
        tryCompare(panel, "sliding", true)
        verify(picture.visible)
        verify(!page.visible)
        compare([picture.implicitWidth, picture.implicitHeight], [page.width, page.height])
        tryCompare(panel, "sliding", false)
        compare(panel.contentX, 0)
        verify(page.visible)
        compare(page.x, 0)
        verify(!picture.visible)
        compare(String(picture.source), "") // dropped once the slide is over

        const atRest = grabImage(panel)
        const slideOut = findChild(panel, "slideOut")
        part("upItem").isGlobalSettingSelect = false
        tryVerify(() => panel.contentX > 60)
        slideOut.pause()
        const shift = Math.round(panel.contentX)
        const sliding = grabImage(panel)
        for (let x = 10; x + shift < page.width - 10; x += 40) {
            for (const y of [60, 200, 340])
                verify(Qt.colorEqual(sliding.pixel(x, y), atRest.pixel(x + shift, y)), x + "," + y)
        }
        slideOut.resume()
        tryCompare(panel, "visible", false)
        verify(!picture.visible)
        compare(panel.contentX, page.width)
    }

    // Whatever the order and speed of the asks, the panel ends as last asked, and a
    // picture that comes after it was asked for again starts no slide.
    function test_settingsPanelEndsAsLastAsked_data() {
        return [
            {tag: "opened", asks: [true], open: true},
            {tag: "closed before its picture came", asks: [true, false], open: false},
            {tag: "opened again before the picture came", asks: [true, false, true], open: true},
            {tag: "closing taken back before its picture came", asks: [true, "still", false, true], open: true},
            {tag: "closed while opening", asks: [true, "sliding", false], open: false},
            {tag: "opened while closing", asks: [true, "still", false, "sliding", true], open: true},
        ]
    }

    function test_settingsPanelEndsAsLastAsked(data) {
        openSceneWithSlowSlides()
        const panel = part("globalSettingPanel")
        for (const ask of data.asks) {
            if (ask === "still") {
                tryCompare(panel, "sliding", false)
                tryCompare(panel, "waiting", null)
            } else if (ask === "sliding") {
                tryCompare(panel, "sliding", true)
            } else {
                part("upItem").isGlobalSettingSelect = ask
            }
        }
        // Pictures come in the order asked: once this one is here, the panel's have come.
        let lastCame = false
        verify(root.grabToImage(() => lastCame = true))
        tryVerify(() => lastCame)
        tryCompare(panel, "sliding", false)
        compare(panel.waiting, null)
        compare(panel.visible, data.open)
        compare(panel.contentX, data.open ? 0 : part("pageGlobalsetting").width)
        compare(part("pageGlobalsetting").visible, data.open)
        verify(!part("slidePicture").visible)
    }

    // A page that cannot be pictured slides itself.
    function test_settingsPanelSlidesThePageWithoutAPicture() {
        openSceneWithSlowSlides()
        const panel = part("globalSettingPanel")
        const page = part("pageGlobalsetting")
        page.height = 0
        ignoreWarning(/grabToImage: item has invalid dimensions/)
        part("upItem").isGlobalSettingSelect = true
        verify(panel.sliding)
        tryVerify(() => panel.contentX < 300)
        verify(page.visible)
        compare(page.x, -Math.round(panel.contentX))
        verify(!part("slidePicture").visible)
        tryCompare(panel, "sliding", false)
        compare(page.x, 0)
        verify(page.visible)
    }

    // The backdrops of the pages and of the settings panel are read when first shown: none
    // after the opening (no page is even made yet, nor the panel's controls), each page's
    // on its first showing (already there for its first frame), the panel's when it first
    // opens. Read once, a backdrop stays.
    function test_backdropsReadWhenFirstShown() {
        openScene()
        const pages = pageNames
        const area = part("pageArea")
        const backdrop = name => {
            const found = findChild(part(name), "backdrop")
            verify(found, "no backdrop on " + name)
            return found
        }
        const notRead = name => findChild(root, name) === null // a page is made when first shown
        for (const name of pages)
            verify(notRead(name), name)
        compare(part("pageGlobalsetting").status, Image.Null)
        verify(notRead("skinList")) // nor are the panel's controls

        for (let index = 0; index < pages.length; ++index) {
            area.show(index)
            tryCompare(area, "curID", index)
            compare(backdrop(pages[index]).status, Image.Ready, pages[index])
            verify(backdrop(pages[index]).width > 0, pages[index])
            for (const later of pages.slice(index + 1))
                verify(notRead(later), later)
        }
        for (const name of pages)
            compare(backdrop(name).status, Image.Ready, name)

        const panel = part("pageGlobalsetting")
        mouseClick(part("settingsButton"))
        compare(panel.status, Image.Ready)
        verify(panel.implicitWidth > 0)
        verify(findChild(panel, "skinList"))
    }

    // The macro page's lists make their rows when the page is first opened, and keep
    // them when it is left.
    function test_macroListsMakeRowsOnceShown() {
        ui_View.setAnswer("getMacroIniNames", ["Macro. 001.bin", "Macro. 002.bin"])
        openScene()
        compare(findChild(root, "macroFileList"), null) // the page is not made yet
        const area = part("pageArea")
        area.show(1)
        tryCompare(area, "curID", 1)
        const files = part("macroFileList")
        compare(files.itemCount(), 2)
        verify(findChild(files, "row1"))
        area.show(0)
        tryCompare(area, "curID", 0)
        verify(findChild(files, "row1"))
    }

    // A colour value still being typed when the panel closes is taken, not lost.
    function test_closingThePanelTakesATypedColour() {
        openScene()
        const page = part("pageGlobalsetting")
        mouseClick(part("settingsButton"))
        tryCompare(part("globalSettingPanel"), "contentX", 0)
        const field = findChild(findChild(page, "inputR"), "field")
        mouseClick(field)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_4)
        keyClick(Qt.Key_2)
        mouseClick(part("settingsButton"))
        compare(page._R, 42)
        compare(field.text, "42")
    }

    function test_windowDragging() {
        openScene()
        mousePress(root, 600, 560 - 40)
        mouseMove(root, 610, 515)
        mouseMove(root, 590, 530)
        mouseRelease(root, 590, 530)
        compare(ui_Ctl.calls, ["onXChanged", "onYChanged", "onXChanged", "onYChanged"])
        compare(ui_Ctl.argsOf("onXChanged"), [-10])
        compare(ui_Ctl.argsOf("onYChanged"), [10])
    }

    function test_keyEvents() {
        startScene(10)
        const t5 = part("main_T5")
        const spy = signalSpy.createObject(testCase, { target: t5, signalName: "msg_KB" })
        root.detectKeyboard(true, 0x04)
        root.detectKeyboard(false, 0x04)
        root.detectMouse(true, 1, 10, 10)
        compare(t5.lastPressKeyCode, 0x04)
        compare(spy.count, 2)
        compare(Array.from(spy.signalArguments[1]), [false, 0x04])
        root.detectKeyboard(false, 0x05) // a release leaves the last pressed key
        compare(t5.lastPressKeyCode, 0x04)
        spy.destroy()
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
