import QtQuick

// The scene's root. Native code calls its functions by name: setProtectUI (direct),
// initUI, zzzBrisol, run, close, detectKeyboard, detectMouse and showNotice (queued).
// It is created before the native objects are published, so nothing here calls them
// while loading.
Item {
    id: mainIten
    width: 1000
    height: 600
    visible: false // the opening sequence shows the scene
    clip: true // the closing animation folds the window up

    // The backdrop's fade-in in the opening, drawn 30 times a second: each of its frames
    // redraws the whole window, at about three times the CPU of the logo's. `backdropTime`
    // runs from 0 to 1; the fade follows its out-circ curve at the last 1/30 s mark.
    property real backdropTime: 0
    readonly property int backdropSteps: Math.max(1, Math.round(Scene.animation_speed * 30 / 1000))
    readonly property real backdropFade: {
        var t = Math.floor(backdropTime * backdropSteps) / backdropSteps - 1
        return Math.sqrt(1 - t * t)
    }

    signal msg_KB(bool isDown, int usbCode)
    onMsg_KB: (isDown, usbCode) => Scene.msg_KB(isDown, usbCode)

    // The native objects become reachable once published; the test harness publishes
    // stand-ins under the same names.
    Binding { target: Scene; property: "view"; value: typeof ui_View === "undefined" ? null : ui_View } // qmllint disable unqualified
    Binding { target: Scene; property: "ctl"; value: typeof ui_Ctl === "undefined" ? null : ui_Ctl } // qmllint disable unqualified

    // The text style, strings and skin are the global settings page's choices.
    Binding { target: Scene; property: "globalSetting_size"; value: _Page_Globalsetting._Size }
    Binding { target: Scene; property: "globalSetting_color"; value: _Page_Globalsetting._Color }
    Binding { target: Scene; property: "globalSetting_color_enable"; value: _Page_Globalsetting._ColorEnable }
    Binding { target: Scene; property: "globalSetting_color_disable"; value: _Page_Globalsetting._ColorDisable }
    Binding { target: Scene; property: "animation_speed"; value: _Page_Globalsetting._AnimationSpeed }
    Binding { target: Scene; property: "globalSetting_stringList"; value: _Page_Globalsetting._StringList }
    Binding { target: Scene; property: "globalSetting_fontFamily"; value: _Page_Globalsetting._FontFamily }
    Binding { target: Scene; property: "globalSetting_url"; value: _Page_Globalsetting._Url }
    Binding { target: Scene; property: "skin_No"; value: _Page_Globalsetting.skin_No }
    Binding { target: Scene; property: "isCustomBackground"; value: _Page_Globalsetting.isCustomBackground }

    Connections {
        target: Scene
        function onProtectRequested(interval: int) { mainIten.setProtectUI(interval) }
        function onMacroRecordDelaysChosen(on: bool) { _Page_Globalsetting.storeRecordDelays(on) }
    }

    // The longest the view is held while the keyboard works on what it was sent: one
    // that stopped answering must not keep the user out.
    property int protectLimitMs: 3000
    // The keyboard was seen working since the protection began: its end is the end of
    // what was sent under the protection, not of something sent before.
    property bool protectSawBusy: false

    // Holds the whole view busy until the keyboard has done what it was sent (at most
    // protectLimitMs), or for `interval` ms when it is sent nothing.
    function setProtectUI(interval: var): void {
        protectUIItem.setBusy(true)
        Scene.view.setEnabled(false)
        protectSawBusy = protectSawBusy && tmrProtectLimit.running || Scene.nativeView().keyboardBusy
        tmrProtectUI.interval = interval
        tmrProtectUI.restart()
        tmrProtectLimit.restart()
    }

    function endProtectUI() {
        tmrProtectUI.stop()
        tmrProtectLimit.stop()
        protectSawBusy = false
        Scene.view.setEnabled(true)
        protectUIItem.setBusy(false)
    }

    function initUI() {
        _Page_Globalsetting.initUI()
        main_T5.initUI()
    }

    // The keyboard reported a lighting change made on it.
    function zzzBrisol() {
        main_T5.zzzBrisol()
    }

    function run() {
        script0.restart()
    }

    function close() {
        Scene.windowLeaving()
        scriptEnd.restart()
    }

    // The window is hidden from outside the scene (the tray menu): pages end what needs
    // the user watching, as for the minimise button.
    function leave() {
        Scene.windowLeaving()
    }

    function detectKeyboard(isDown: var, usbCode: var): void {
        msg_KB(isDown, usbCode)
    }

    function detectMouse(isDown: var, buttonCode: var, x: var, y: var): void {
    }

    // A notice for the user, shown over the window for a while: the native side's and the
    // scene's own (told through the view) alike.
    function showNotice(text: var): void {
        noticeItem.show(String(text))
    }

    // A profile slot's file replaced by LOAD or RESET: for a while the user can take it back.
    Connections {
        target: Scene.view
        function onProfileReplaced(profile: int, isReset: bool) {
            var name = "P" + String(profile + 1).padStart(2, "0")
            noticeItem.offer(Scene.textWith(isReset ? 140 : 141, name), Scene.text(142),
                             () => Scene.view.tellUser(Scene.textWith(main_T5.undoProfileReplacement(profile) ? 143 : 144,
                                                                      name)))
        }
    }

    // The shown profile's file was replaced from outside the scene (the command line).
    function reloadProfilePages() {
        main_T5.reloadPages()
    }

    function setSkin() {
        downItem.setSkin()
        main_T5.setSkin()
    }

    function translateStrings(code: string): void {
        _Page_Globalsetting.translateStrings()
        main_T5.translateStrings(code)
    }

    // An opacity in the steps the drawing shows: it is drawn in 1/256 steps, and a fade's
    // slow start or end changes it by less than one step per frame. Followed in whole
    // steps (and a rise in whole pixels), the scene is redrawn only for the frames that
    // show a change.
    function drawnOpacity(fade: real): real {
        return Math.floor(fade * 256) / 256
    }

    // Dragging the background moves the window by the pointer's distance from where it
    // was pressed; the window follows the pointer, so that point stays where it is.
    MouseArea {
        id: dragRegion
        anchors.fill: parent
        property point pressedAt
        onPressed: (mouse) => pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: (mouse) => {
            Scene.ctl.onXChanged(mouse.x - pressedAt.x)
            Scene.ctl.onYChanged(mouse.y - pressedAt.y)
        }
    }

    BusyIndicator {
        id: protectUIItem
        objectName: "protectUIItem"
        // Above the page area, clear of the keys and of the notices at the bottom.
        anchors.horizontalCenter: parent.horizontalCenter
        y: 58
        z: 99
    }

    Timer {
        id: tmrProtectUI
        objectName: "protectIntervalTimer"
        interval: 1000
        repeat: false
        onTriggered: {
            if (!Scene.nativeView().keyboardBusy)
                mainIten.endProtectUI()
        }
    }

    Timer {
        id: tmrProtectLimit
        interval: mainIten.protectLimitMs
        repeat: false
        onTriggered: mainIten.endProtectUI()
    }

    Connections {
        target: Scene.view
        function onKeyboardBusyChanged() {
            if (Scene.nativeView().keyboardBusy)
                mainIten.protectSawBusy = true
            else if (mainIten.protectSawBusy && tmrProtectLimit.running)
                mainIten.endProtectUI()
        }
    }

    Environment {
        id: envItem
        objectName: "envItem"
        opacity: mainIten.drawnOpacity(mainIten.backdropFade)
    }

    Main_T5 {
        id: main_T5
        objectName: "main_T5"
        deviceAreaEnabled: !upItem.isGlobalSettingSelect
    }

    Environment_Decoration {
        id: envDecorationItem
        opacity: mainIten.drawnOpacity(mainIten.backdropFade)
    }

    Menu_Down {
        id: downItem
        objectName: "downItem"
        y: 600
        // Off the window until it springs in; hidden there, every frame of the opening
        // leaves it out of the pointer's hover pass.
        visible: y < 600
        enabled: !upItem.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
        onBtnTotalResetClicked: main_T5.btnTotalResetClicked()
        onBtnTotalApplyClicked: main_T5.btnTotalApplyClicked()
    }

    // Beside the bottom bar's buttons and riding in with the bar, but not part of it: a
    // reading, not a control, it stays undimmed while the settings panel is open.
    ConnectionIndicator {
        objectName: "connectionIndicator"
        anchors.right: downItem.right
        anchors.rightMargin: 30
        anchors.verticalCenter: downItem.verticalCenter
        visible: downItem.visible
    }

    Menu_Up {
        id: upItem
        objectName: "upItem"
        y: -600
        visible: y > -height // as the bottom bar
        onBtnClicked: (index) => {
            if (index === 0)
                isGlobalSettingSelect = !isGlobalSettingSelect
            else if (index === 1) {
                Scene.windowLeaving()
                Scene.ctl.onMinimize()
            } else if (index === 2) {
                Scene.windowLeaving()
                scriptEnd.start()
            }
        }
        onIsGlobalSettingSelectChanged: {
            if (isGlobalSettingSelect) {
                _fkGlobalsetting.show()
            } else {
                _Page_Globalsetting.takePendingInput()
                // The focus leaves the closing panel for the button that opened it.
                var focused = mainIten.Window.activeFocusItem
                while (focused && focused !== _fkGlobalsetting)
                    focused = focused.parent
                if (focused)
                    upItem.focusSettings()
                _fkGlobalsetting.close()
            }
        }
    }

    Picture {
        id: logoWeb_img
        objectName: "logoWeb_img"
        x: (parent.width - width) / 2
        // The opening's rise and fade-in, followed in the steps the drawing shows.
        property real rise: 270
        property real fade: 0
        y: Math.round(rise)
        opacity: mainIten.drawnOpacity(fade)
        source: logoArea.containsMouse ? Scene.sourceWeb1 : Scene.sourceWeb0
        MouseArea {
            id: logoArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                Scene.view.playMedia_Index(0x03)
                Qt.openUrlExternally(Scene.globalSetting_url)
            }
        }
    }

    // The global settings panel slides in from the left while the top bar's settings
    // button is selected.
    SlidingPanel {
        id: _fkGlobalsetting
        objectName: "globalSettingPanel"
        x: 5
        y: 27
        width: 340
        height: 420
        page: _Page_Globalsetting
        duration: Scene.animation_speed * 0.8
        // Escape in the open panel, not taken by one of its lists, closes it.
        Keys.onEscapePressed: upItem.isGlobalSettingSelect = false

        Page_Globalsetting {
            id: _Page_Globalsetting
            objectName: "pageGlobalsetting"
            onSkinApplied: mainIten.setSkin()
            onLanguageLoaded: (code) => mainIten.translateStrings(code)
            onCloseRequested: upItem.isGlobalSettingSelect = false
        }
    }

    // Above the bottom bar, clear of the side menus.
    Notice {
        id: noticeItem
        objectName: "notice"
        x: (parent.width - width) / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: downItem.height + 8
    }

    // The opening sequence: the logo appears and rises, the backdrop fades in, then the
    // bars and the side menus spring into place.
    SequentialAnimation {
        id: script0
        objectName: "script0"
        ScriptAction {
            script: {
                mainIten.visible = true
                Scene.view.playMedia_Index(0x01)
            }
        }
        NumberAnimation { target: logoWeb_img; property: "fade"; from: 0.0; to: 1.0; easing.type: Easing.InCirc; duration: Scene.animation_speed }
        NumberAnimation { target: logoWeb_img; property: "rise"; from: 270; to: 4; easing.type: Easing.OutExpo; duration: Scene.animation_speed * 1.5 }
        NumberAnimation { target: mainIten; property: "backdropTime"; from: 0.0; to: 1.0; duration: Scene.animation_speed }
        onFinished: {
            script1.start()
            main_T5.playOnPowerOn()
        }
    }

    ParallelAnimation {
        id: script1
        objectName: "script1"
        NumberAnimation { target: upItem; property: "y"; from: -600; to: 0; easing.type: Easing.OutElastic; duration: Scene.animation_speed }
        NumberAnimation { target: downItem; property: "y"; from: 600; to: 600 - downItem.height; easing.type: Easing.OutElastic; duration: Scene.animation_speed }
    }

    NumberAnimation {
        id: scriptEnd
        objectName: "scriptEnd"
        target: mainIten
        property: "height"
        from: 600
        to: 0
        easing.type: Easing.InOutCubic
        duration: Scene.animation_speed
        onFinished: Scene.ctl.onClose()
    }
}
