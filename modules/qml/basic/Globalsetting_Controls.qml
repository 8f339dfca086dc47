import QtQuick
import modules.qml

// The global settings page's controls. The page holds the settings and makes its
// controls the first time it is shown: until then nothing of them is built or read.
// The controls show the page's choices (showChoices) and hand every change to the page.
Item {
    id: controls

    // The Page_Globalsetting these controls belong to.
    required property var settingsPage

    // Brings every control to the page's current choices.
    function showChoices() {
        skinList.setCurIndex(settingsPage.skin_No - 1)
        soundList.setCurIndex(settingsPage.soundChoice)
        animationList.setCurIndex(settingsPage.animationChoice)
        languageList.setCurIndex(settingsPage.languageChoice)
        normalBox.isSelect = settingsPage.sizeChoice === 0
        largerBox.isSelect = settingsPage.sizeChoice === 1
        brightnessSlider.currentIndex = settingsPage.brightnessStep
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
        accessibleName: controls.settingsPage.str(26)
        x: controls.settingsPage.controlX
        y: controls.settingsPage.isSkinShow ? controls.settingsPage.controlTop : controls.settingsPage.controlTopWithoutSkin
        visible: controls.settingsPage.isSkinShow
        mdItems: controls.settingsPage.skinModel
        onListElementClicked: index => controls.settingsPage.chooseSkin(index)
    }

    DropdownList {
        id: soundList
        objectName: "soundList"
        accessibleName: controls.settingsPage.str(27)
        x: controls.settingsPage.controlX
        anchors.top: skinList.bottom
        anchors.topMargin: controls.settingsPage.controlSpacing
        mdItems: controls.settingsPage.soundModel
        onListElementClicked: index => controls.settingsPage.chooseSound(index)
    }

    DropdownList {
        id: animationList
        objectName: "animationList"
        accessibleName: controls.settingsPage.str(28)
        x: controls.settingsPage.controlX
        anchors.top: soundList.bottom
        anchors.topMargin: controls.settingsPage.controlSpacing
        mdItems: controls.settingsPage.animationModel
        onListElementClicked: index => controls.settingsPage.chooseAnimation(index)
    }

    DropdownList {
        id: languageList
        objectName: "languageList"
        accessibleName: controls.settingsPage.str(29)
        x: controls.settingsPage.controlX
        anchors.top: animationList.bottom
        anchors.topMargin: controls.settingsPage.controlSpacing
        mdItems: controls.settingsPage.languageModel
        defaultIndex: -1 // no language is loaded until one is chosen
        onListElementClicked: index => controls.settingsPage.loadLanguage(index)
    }

    Item {
        id: backgroundToggle
        objectName: "backgroundToggle"
        x: controls.settingsPage.controlX
        anchors.top: languageList.bottom
        anchors.topMargin: controls.settingsPage.controlSpacing
        width: backgroundText.implicitWidth + 10
        height: skinList.height

        activeFocusOnTab: true
        Keys.onPressed: event => {
            if (Scene.isActivationKey(event.key)) {
                controls.settingsPage.toggleBackground()
                event.accepted = true
            }
        }
        Accessible.role: Accessible.CheckBox
        Accessible.name: controls.settingsPage.str(30)
        Accessible.checkable: true
        Accessible.checked: controls.settingsPage.isCustomBackground
        Accessible.onPressAction: controls.settingsPage.toggleBackground()

        FocusRing {}

        SceneText {
            id: backgroundText
            objectName: "backgroundText"
            anchors.verticalCenter: parent.verticalCenter
            text: "【 " + controls.settingsPage.str(controls.settingsPage.isCustomBackground ? 31 : 32) + " 】"
            color: backgroundArea.containsMouse ? Scene.globalSetting_color : Scene.globalSetting_color_enable
        }

        MouseArea {
            id: backgroundArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: controls.settingsPage.toggleBackground()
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
            text: controls.settingsPage.str(33)
        }

        Row {
            id: sizeRow
            x: textBox.controlX
            y: 30
            spacing: 8

            Checkbox {
                id: normalBox
                objectName: "normalBox"
                chkStr: controls.settingsPage.str(37)
                onClicked: controls.settingsPage.chooseSize(0)
            }

            Checkbox {
                id: largerBox
                objectName: "largerBox"
                chkStr: controls.settingsPage.str(38)
                onClicked: controls.settingsPage.chooseSize(1)
            }
        }

        SceneText {
            anchors.right: sizeRow.left
            anchors.rightMargin: textBox.labelGap
            anchors.verticalCenter: sizeRow.verticalCenter
            text: controls.settingsPage.str(34)
        }

        ColourSwatches {
            id: swatchRow
            objectName: "swatchRow"
            accessibleName: controls.settingsPage.str(33) + " " + controls.settingsPage.str(35)
            x: textBox.controlX
            y: 53
            colorSet: controls.settingsPage.swatchColours
            currentIndex: controls.settingsPage.swatchIndex
            onSwatchClicked: k => controls.settingsPage.selectSwatch(k)
        }

        SceneText {
            anchors.right: swatchRow.left
            anchors.rightMargin: textBox.labelGap
            anchors.verticalCenter: swatchRow.verticalCenter
            text: controls.settingsPage.str(35)
        }

        ColourStrip {
            id: strip
            objectName: "colourStrip"
            x: textBox.controlX
            y: 95
            vertical: false
            onPicked: (r, g, b) => controls.settingsPage.setCurrentColour(r, g, b)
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
                value: controls.settingsPage._R
                onTaken: v => controls.settingsPage.setCurrentColour(v, controls.settingsPage._G, controls.settingsPage._B)
            }

            ChannelInput {
                id: channelG
                objectName: "inputG"
                name: "G "
                value: controls.settingsPage._G
                onTaken: v => controls.settingsPage.setCurrentColour(controls.settingsPage._R, v, controls.settingsPage._B)
            }

            ChannelInput {
                id: channelB
                objectName: "inputB"
                name: "B "
                value: controls.settingsPage._B
                onTaken: v => controls.settingsPage.setCurrentColour(controls.settingsPage._R, controls.settingsPage._G, v)
            }
        }

        Slider {
            id: brightnessSlider
            objectName: "brightnessSlider"
            accessibleName: controls.settingsPage.str(36)
            x: textBox.controlX
            y: 150
            minIndex: 0
            onSliderClicked: index => controls.settingsPage.setBrightness(index)
        }

        SceneText {
            anchors.right: brightnessSlider.left
            anchors.rightMargin: textBox.labelGap
            anchors.verticalCenter: brightnessSlider.verticalCenter
            text: controls.settingsPage.str(36)
        }
    }

    // The rules of the automatic profiles, on a row of their own under RESET and APPLY:
    // beside them the longer languages' words would run into RESET.
    TextButton {
        objectName: "autoProfilesButton"
        x: textBox.x
        anchors.top: applyRow.bottom
        text: controls.settingsPage.str(169)
        tip: controls.settingsPage.str(170)
        onClicked: controls.settingsPage.showRules()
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
            onClicked: controls.settingsPage.resetApconfig()
        }

        ButtonWord {
            button: resetButton
            restColor: Scene.globalSetting_color
            anchors.verticalCenter: resetButton.verticalCenter
            text: controls.settingsPage.str(77)
            rightPadding: 10
        }

        Button_2state {
            id: applyButton
            objectName: "applyButton"
            source0: Scene.sourceApply0
            source1: Scene.sourceApply1
            onClicked: controls.settingsPage.apply()
        }

        ButtonWord {
            button: applyButton
            restColor: Scene.globalSetting_color
            anchors.verticalCenter: applyButton.verticalCenter
            text: controls.settingsPage.str(107)
        }
    }

    SceneText {
        anchors.right: skinList.left
        anchors.rightMargin: controls.settingsPage.labelGap
        anchors.verticalCenter: skinList.verticalCenter
        visible: skinList.visible
        text: controls.settingsPage.str(26)
    }

    SceneText {
        anchors.right: soundList.left
        anchors.rightMargin: controls.settingsPage.labelGap
        anchors.verticalCenter: soundList.verticalCenter
        text: controls.settingsPage.str(27)
    }

    SceneText {
        anchors.right: animationList.left
        anchors.rightMargin: controls.settingsPage.labelGap
        anchors.verticalCenter: animationList.verticalCenter
        text: controls.settingsPage.str(28)
    }

    SceneText {
        anchors.right: languageList.left
        anchors.rightMargin: controls.settingsPage.labelGap
        anchors.verticalCenter: languageList.verticalCenter
        text: controls.settingsPage.str(29)
    }

    // Starting with the desktop takes effect at once: it is the user's autostart entry,
    // read back after every change.
    Checkbox {
        id: autostartBox
        objectName: "autostartBox"
        anchors.right: skinList.right
        anchors.verticalCenter: backgroundToggle.verticalCenter
        chkStr: controls.settingsPage.str(167)
        tip: controls.settingsPage.str(168)
        isSelect: Scene.view.autostartEnabled()
        onClicked: select => {
            Scene.view.setAutostartEnabled(select)
            isSelect = Scene.view.autostartEnabled()
        }
    }

    SceneText {
        anchors.right: backgroundToggle.left
        anchors.rightMargin: controls.settingsPage.labelGap
        anchors.verticalCenter: backgroundToggle.verticalCenter
        text: controls.settingsPage.str(30)
    }
}
