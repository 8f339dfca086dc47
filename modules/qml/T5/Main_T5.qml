import QtQuick
import modules.qml

// The keyboard's main item: the page area with the four device pages, the function menu
// at the left and the profile menu at the right.
Item {
    id: main_T5
    width: 1000
    height: 600

    property int lastPressKeyCode: 0 // usage of the last key pressed
    // Off while the global settings panel is open: the device area is dimmed and still.
    property bool deviceAreaEnabled: true
    // initUI has filled the pages; a lighting change reported before that has nothing to
    // refresh.
    property bool initialised: false

    property var _HWDef: []
    property var _UsbStr: []
    property var _UsbCode: []
    property int _MaxProfile: 0

    // The root's key events, passed on to the pages that capture keys.
    signal msg_KB(bool isDown, int usbCode)
    onMsg_KB: (isDown, usbCode) => {
        if (colourPage.page)
            colourPage.page.detectKeyboard(isDown, usbCode)
        if (macroPage.page)
            macroPage.page.detectKeyboard(isDown, usbCode)
    }
    // The bottom bar's reset and apply of every page.
    signal btnTotalResetClicked
    signal btnTotalApplyClicked

    onBtnTotalResetClicked: {
        keyPage.make().edit(() => keyPage.page.resetAll())
        colourPage.make().reset(false)
        backlightPage.make().reset()
    }
    // The backlight's apply comes after the colour page's: it keeps the record's first
    // five values as the colour page has just stored them. All of it is one write of
    // the profile file.
    onBtnTotalApplyClicked: Scene.view.keepTogether(() => {
        keyPage.make().apply()
        colourPage.make().apply(false)
        backlightPage.make().apply()
    })

    Connections {
        target: Scene
        function onMsg_KB(isDown: bool, usbCode: int) {
            if (isDown)
                main_T5.lastPressKeyCode = usbCode
            main_T5.msg_KB(isDown, usbCode)
        }
    }

    function initUI() {
        _HWDef = Scene.view.loadHWDef()
        _UsbStr = Scene.view.loadUsbStr()
        _UsbCode = Scene.view.loadUsbCode()
        _MaxProfile = Scene.view.getMaxProfile()
        _KeyCodeString.initUI(_HWDef, _UsbStr, _UsbCode)
        pfItem.initProfile(_MaxProfile)
        pfItem.currentIndex = Scene.view.ui_A1H_GetCurrentProfile()
        if (keyPage.page)
            keyPage.page.initUI(true, _HWDef)
        if (macroPage.page)
            macroPage.page.initUI()
        Scene.view.syncLed()
        if (colourPage.page)
            colourPage.page.initUI(true, _HWDef)
        if (backlightPage.page)
            backlightPage.page.initUI()
        initialised = true
    }

    // The keyboard's lighting changed on the keyboard itself.
    function zzzBrisol() {
        if (!initialised)
            return
        colourPage.reload()
        backlightPage.reload()
    }

    // Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y: the shown page's last edit taken back or made again.
    function undoOnShownPage(again: bool): var {
        const lazy = _fkPage.pages[_fkPage.curID]
        const page = lazy ? lazy.page : null
        if (!page || !deviceAreaEnabled || !_fkPage.visible || typeof page.undo !== "function")
            return false
        return again ? page.redo() : page.undo()
    }

    Shortcut {
        sequences: ["Ctrl+Z"]
        onActivated: main_T5.undoOnShownPage(false)
    }

    Shortcut {
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        onActivated: main_T5.undoOnShownPage(true)
    }

    function playOnPowerOn() {
        script_PowerOn.restart()
    }

    function setSkin() {
        fnItem.setSkin()
    }

    function translateStrings(code: string): void {
        if (keyPage.page)
            keyPage.page.translateStrings()
        if (macroPage.page)
            macroPage.page.translateStrings()
        if (colourPage.page)
            colourPage.page.translateStrings()
        if (backlightPage.page)
            backlightPage.page.translateStrings()
        fnItem.translateStrings()
        pfItem.translateStrings()
    }

    // A profile chosen in the profile menu: the keyboard switches to it, the profile
    // takes the keyboard's lighting and the pages show its settings.
    function profileChosen(index: int): void {
        Scene.view.ui_21H_SetCurrentProfile(index)
        Scene.view.syncLed()
        reloadPages()
    }

    // The keyboard is on another profile than the one shown (read after a discovery
    // pass): the menu and the pages follow it; the keyboard is already there.
    function followProfile(index: int): void {
        if (!initialised || index === pfItem.currentIndex)
            return
        pfItem.currentIndex = index
        Scene.view.syncLed()
        reloadPages()
    }

    // Puts back the profile file a LOAD or RESET replaced; the pages show it when it is the
    // shown profile.
    function undoProfileReplacement(profile: int): bool {
        if (!Scene.view.undoProfileReplacement(profile))
            return false
        if (profile === pfItem.currentIndex)
            reloadPages()
        return true
    }

    // The pages read the current profile again. After the shown profile's file was
    // loaded or reset the view has sent its lighting to the keyboard: nothing is read
    // back from the keyboard over it.
    function reloadPages() {
        keyPage.reload()
        colourPage.reload()
        backlightPage.reload()
    }

    Connections {
        target: Scene.view
        function onCurrentProfileChanged(index: int) {
            main_T5.followProfile(index)
        }
    }

    KeyCodeString {
        id: _KeyCodeString
        Component.onCompleted: Scene.keyCodeString = _KeyCodeString
    }

    // Before the pages: the keyboard focus goes from the function menu to the page shown,
    // then to the profiles.
    Menu_Func {
        id: fnItem
        objectName: "fnItem"
        x: 8
        y: 180
        visible: false
        enabled: main_T5.deviceAreaEnabled
        opacity: enabled ? 1.0 : 0.2
        onIndexChanged_btn: (index) => _fkPage.show(index)
    }

    // Shows one page at a time. A page slides in from the right and out to the right;
    // a new choice during a slide completes that slide at once.
    Flickable {
        id: _fkPage
        objectName: "pageArea"
        x: 171
        y: 96
        width: 759
        height: 442
        interactive: false
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        visible: false
        enabled: main_T5.deviceAreaEnabled
        opacity: enabled ? 1.0 : 0.2

        property int curID: 0
        property int tmpIndex: -1 // the page to show once the current one has slid out
        onCurIDChanged: showPage()
        onVisibleChanged: showPage()
        readonly property int slideDistance: 2 * width

        // The page of curID is being shown: made when first shown.
        function showPage() {
            if (visible && curID >= 0 && curID < pages.length)
                pages[curID].show()
        }
        readonly property list<LazyPage> pages: [keyPage, macroPage, colourPage, backlightPage]

        function show(index: var): void {
            Scene.view.playMedia_Index(0x02)
            if (paBack_X.running) {
                tmpIndex = +index
                paBack_X.complete()
            } else if (pa_X.running) {
                curID = +index
                pa_X.complete()
            } else if (index < 0) {
                tmpIndex = +index
                paBack_X.start()
            } else if (tmpIndex < 0) {
                tmpIndex = +index
                curID = +index
                pa_X.start()
            } else {
                tmpIndex = +index
                paBack_X.start()
            }
        }

        LazyPage {
            id: keyPage
            objectName: "keyPage"
            visible: _fkPage.curID === 0
            pageFile: "Page_Keydefine.qml"
            pageName: "pageKeydefine"
            onLoaded: if (main_T5.initialised) page.initUI(true, main_T5._HWDef)
            onReloadRequested: page.initUI()
        }

        // The macro page's context menu is made with its built-in labels: a page made
        // after the language was chosen takes its texts when made.
        LazyPage {
            id: macroPage
            objectName: "macroPage"
            y: 46
            visible: _fkPage.curID === 1
            pageFile: "Page_Macro.qml"
            pageName: "pageMacro"
            onLoaded: {
                page.translateStrings()
                if (main_T5.initialised)
                    page.initUI()
            }
        }

        LazyPage {
            id: colourPage
            objectName: "colourPage"
            visible: _fkPage.curID === 2
            pageFile: "Page_Color.qml"
            pageName: "pageColor"
            // The preview plays while the page is shown.
            Connections {
                target: colourPage.page
                function onVisibleChanged() { colourPage.page.playEffect(colourPage.page.visible) }
            }
            onLoaded: {
                if (main_T5.initialised)
                    page.initUI(true, main_T5._HWDef)
                page.playEffect(page.visible)
            }
            onReloadRequested: {
                page.initUI()
                page.playEffect(page.visible)
            }
        }

        LazyPage {
            id: backlightPage
            objectName: "backlightPage"
            y: 46
            visible: _fkPage.curID === 3
            pageFile: "Page_BackLighting.qml"
            pageName: "pageBackLighting"
            onLoaded: if (main_T5.initialised) page.initUI()
            onReloadRequested: page.initUI()
            // The colours may have changed on the colour page meanwhile.
            onShownAgain: page.syncColor()
        }

        NumberAnimation {
            id: pa_X
            objectName: "pa_X"
            target: _fkPage
            property: "contentX"
            from: -_fkPage.slideDistance
            to: 0
            easing.type: Easing.OutCubic
            duration: Scene.animation_speed * 0.5
        }

        NumberAnimation {
            id: paBack_X
            objectName: "paBack_X"
            target: _fkPage
            property: "contentX"
            from: 0
            to: -_fkPage.slideDistance
            easing.type: Easing.InCubic
            duration: Scene.animation_speed * 0.5
            onFinished: {
                _fkPage.curID = _fkPage.tmpIndex
                if (_fkPage.tmpIndex >= 0)
                    pa_X.start()
            }
        }
    }

    Menu_Prof {
        id: pfItem
        objectName: "pfItem"
        x: 1000 - width - 8
        y: 95
        visible: false
        enabled: main_T5.deviceAreaEnabled
        opacity: enabled ? 1.0 : 0.2
        onIndexChanged_btn: (index) => main_T5.profileChosen(index)
        onProfileReplaced: main_T5.reloadPages()
    }

    // The side menus spring in from the window's edges; then the chosen page, if any.
    ParallelAnimation {
        id: script_PowerOn
        NumberAnimation { target: pfItem; property: "x"; from: 1000; to: 1000 - pfItem.width - 8; easing.type: Easing.OutElastic; duration: Scene.animation_speed }
        NumberAnimation { target: fnItem; property: "x"; from: -150; to: 8; easing.type: Easing.OutElastic; duration: Scene.animation_speed }
        onStarted: {
            pfItem.x = 1000
            fnItem.x = -150
            pfItem.visible = true
            fnItem.visible = true
        }
        onFinished: {
            // The chosen page first: no other page is shown on the way, not even for an
            // instant (a page reads its backdrop when first shown).
            _fkPage.curID = fnItem.currentIndex
            _fkPage.visible = true
            pa_X.start()
        }
    }
}
