import QtQuick
import modules.qml

// The global settings page's controls. The page holds the settings and makes its
// controls the first time it is shown: until then nothing of them is built or read.
// The controls show the page's choices (showChoices) and hand every change to the page.
Item {
    id: controls

    // The Page_Globalsetting these controls belong to.
    required property Page_Globalsetting settingsPage

    // The page, for reading its members: read through the property itself, a member
    // could be shadowed by a derived type, and the compiler leaves such code uncompiled.
    function page(): Page_Globalsetting {
        return settingsPage
    }

    // Brings every control to the page's current choices.
    function showChoices() {
        skinList.setCurIndex(page().skin_No - 1)
        soundList.setCurIndex(page().soundChoice)
        animationList.setCurIndex(page().animationChoice)
        languageList.setCurIndex(page().languageChoice)
        normalBox.isSelect = page().sizeChoice === 0
        largerBox.isSelect = page().sizeChoice === 1
        brightnessSlider.currentIndex = page().brightnessStep
    }

    // A colour value still being typed counts.
    function takePendingInput() {
        channelR.take()
        channelG.take()
        channelB.take()
    }

    Component.onCompleted: showChoices()

    // The five controls, stacked; an open list lies above the controls below it.
    DropdownList {
        id: skinList
        objectName: "skinList"
        accessibleName: controls.page().str(26)
        x: controls.page().controlX
        y: controls.page().isSkinShow ? controls.page().controlTop : controls.page().controlTopWithoutSkin
        visible: controls.page().isSkinShow
        mdItems: controls.page().skinModel
        onListElementClicked: index => controls.page().chooseSkin(index)
    }

    DropdownList {
        id: soundList
        objectName: "soundList"
        accessibleName: controls.page().str(27)
        x: controls.page().controlX
        anchors.top: skinList.bottom
        anchors.topMargin: controls.page().controlSpacing
        mdItems: controls.page().soundModel
        onListElementClicked: index => controls.page().chooseSound(index)
    }

    DropdownList {
        id: animationList
        objectName: "animationList"
        accessibleName: controls.page().str(28)
        x: controls.page().controlX
        anchors.top: soundList.bottom
        anchors.topMargin: controls.page().controlSpacing
        mdItems: controls.page().animationModel
        onListElementClicked: index => controls.page().chooseAnimation(index)
    }

    DropdownList {
        id: languageList
        objectName: "languageList"
        accessibleName: controls.page().str(29)
        x: controls.page().controlX
        anchors.top: animationList.bottom
        anchors.topMargin: controls.page().controlSpacing
        mdItems: controls.page().languageModel
        defaultIndex: -1 // no language is loaded until one is chosen
        onListElementClicked: index => controls.page().loadLanguage(index)
    }

    Item {
        id: backgroundToggle
        objectName: "backgroundToggle"
        x: controls.page().controlX
        anchors.top: languageList.bottom
        anchors.topMargin: controls.page().controlSpacing
        width: backgroundText.implicitWidth + 10
        height: skinList.height

        activeFocusOnTab: true
        Keys.onPressed: event => {
            if (Scene.isActivationKey(event.key)) {
                controls.page().toggleBackground()
                event.accepted = true
            }
        }
        Accessible.role: Accessible.CheckBox
        Accessible.name: controls.page().str(30)
        Accessible.checkable: true
        Accessible.checked: controls.page().isCustomBackground
        Accessible.onPressAction: controls.page().toggleBackground()

        FocusRing {}

        SceneText {
            id: backgroundText
            objectName: "backgroundText"
            anchors.verticalCenter: parent.verticalCenter
            text: "【 " + controls.page().str(controls.page().isCustomBackground ? 31 : 32) + " 】"
            color: backgroundArea.containsMouse ? Scene.globalSetting_color : Scene.globalSetting_color_enable
        }

        MouseArea {
            id: backgroundArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: controls.page().toggleBackground()
        }
    }

    // The text style: size, colour and brightness. Its controls stand a little further
    // left than the ones above, so that both size choices fit with the longest shipped
    // labels at the larger size.
    Item {
        id: textBox
        x: 27
        y: 190
        width: 270
        height: 176

        readonly property int controlX: 100
        readonly property int labelGap: 12

        SceneText {
            x: 10
            y: 6
            text: controls.page().str(33)
        }

        Row {
            id: sizeRow
            x: textBox.controlX
            y: 30
            spacing: 8

            Checkbox {
                id: normalBox
                objectName: "normalBox"
                chkStr: controls.page().str(37)
                onClicked: controls.page().chooseSize(0)
            }

            Checkbox {
                id: largerBox
                objectName: "largerBox"
                chkStr: controls.page().str(38)
                onClicked: controls.page().chooseSize(1)
            }
        }

        SceneText {
            anchors.right: sizeRow.left
            anchors.rightMargin: textBox.labelGap
            anchors.verticalCenter: sizeRow.verticalCenter
            text: controls.page().str(34)
        }

        ColourSwatches {
            id: swatchRow
            objectName: "swatchRow"
            accessibleName: controls.page().str(33) + " " + controls.page().str(35)
            x: textBox.controlX
            y: 53
            colorSet: controls.page().swatchColours
            currentIndex: controls.page().swatchIndex
            onSwatchClicked: k => controls.page().selectSwatch(k)
        }

        SceneText {
            anchors.right: swatchRow.left
            anchors.rightMargin: textBox.labelGap
            anchors.verticalCenter: swatchRow.verticalCenter
            text: controls.page().str(35)
        }

        ColourStrip {
            id: strip
            objectName: "colourStrip"
            x: textBox.controlX
            y: 95
            vertical: false
            onPicked: (r, g, b) => controls.page().setCurrentColour(r, g, b)
        }

        Row {
            id: channelRow
            x: textBox.controlX
            y: 119
            spacing: 8

            ChannelInput {
                id: channelR
                objectName: "inputR"
                name: "R "
                value: controls.page()._R
                onTaken: v => controls.page().setCurrentColour(v, controls.page()._G, controls.page()._B)
            }

            ChannelInput {
                id: channelG
                objectName: "inputG"
                name: "G "
                value: controls.page()._G
                onTaken: v => controls.page().setCurrentColour(controls.page()._R, v, controls.page()._B)
            }

            ChannelInput {
                id: channelB
                objectName: "inputB"
                name: "B "
                value: controls.page()._B
                onTaken: v => controls.page().setCurrentColour(controls.page()._R, controls.page()._G, v)
            }
        }

        Slider {
            id: brightnessSlider
            objectName: "brightnessSlider"
            accessibleName: controls.page().str(36)
            x: textBox.controlX
            y: 150
            minIndex: 0
            onSliderClicked: index => controls.page().setBrightness(index)
        }

        SceneText {
            anchors.right: brightnessSlider.left
            anchors.rightMargin: textBox.labelGap
            anchors.verticalCenter: brightnessSlider.verticalCenter
            text: controls.page().str(36)
        }
    }

    // The rules of the automatic profiles, on a row of their own under RESET and APPLY:
    // beside them the longer languages' words would run into RESET.
    TextButton {
        objectName: "autoProfilesButton"
        x: textBox.x
        anchors.top: applyRow.bottom
        text: controls.page().str(169)
        tip: controls.page().str(170)
        onClicked: controls.page().showRules()
    }

    // RESET and APPLY, under the right edge of the text box.
    Row {
        id: applyRow
        anchors.right: textBox.right
        anchors.top: textBox.bottom
        anchors.topMargin: 8
        spacing: 5

        Button_2state {
            id: resetButton
            objectName: "resetButton"
            source0: Scene.sourceReset0
            source1: Scene.sourceReset1
            onClicked: controls.page().resetApconfig()
        }

        ButtonWord {
            button: resetButton
            restColor: Scene.globalSetting_color
            anchors.verticalCenter: resetButton.verticalCenter
            text: controls.page().str(77)
            rightPadding: 10
        }

        Button_2state {
            id: applyButton
            objectName: "applyButton"
            source0: Scene.sourceApply0
            source1: Scene.sourceApply1
            onClicked: controls.page().apply()
        }

        ButtonWord {
            button: applyButton
            restColor: Scene.globalSetting_color
            anchors.verticalCenter: applyButton.verticalCenter
            text: controls.page().str(107)
        }
    }

    SceneText {
        anchors.right: skinList.left
        anchors.rightMargin: controls.page().labelGap
        anchors.verticalCenter: skinList.verticalCenter
        visible: skinList.visible
        text: controls.page().str(26)
    }

    SceneText {
        anchors.right: soundList.left
        anchors.rightMargin: controls.page().labelGap
        anchors.verticalCenter: soundList.verticalCenter
        text: controls.page().str(27)
    }

    SceneText {
        anchors.right: animationList.left
        anchors.rightMargin: controls.page().labelGap
        anchors.verticalCenter: animationList.verticalCenter
        text: controls.page().str(28)
    }

    SceneText {
        anchors.right: languageList.left
        anchors.rightMargin: controls.page().labelGap
        anchors.verticalCenter: languageList.verticalCenter
        text: controls.page().str(29)
    }

    // Starting with the desktop takes effect at once: it is the user's autostart entry,
    // read back after every change.
    Checkbox {
        id: autostartBox
        objectName: "autostartBox"
        anchors.right: skinList.right
        anchors.verticalCenter: backgroundToggle.verticalCenter
        chkStr: controls.page().str(167)
        tip: controls.page().str(168)
        isSelect: Scene.view.autostartEnabled()
        onClicked: select => {
            Scene.view.setAutostartEnabled(select)
            isSelect = Scene.view.autostartEnabled()
        }
    }

    SceneText {
        anchors.right: backgroundToggle.left
        anchors.rightMargin: controls.page().labelGap
        anchors.verticalCenter: backgroundToggle.verticalCenter
        text: controls.page().str(30)
    }
}
