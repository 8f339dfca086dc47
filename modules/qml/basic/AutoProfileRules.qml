pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// The rules of the profiles that follow the window in front, shown in the settings panel
// in place of its controls: rules on or off, the profile for every other window, a rule
// added for the window the user came from, and the rules with a button to remove each.
// Every change is kept at once; a change whose file could not be written is not shown
// (the view tells the user why).
Item {
    id: editor

    // The Page_Globalsetting this editor belongs to (its strings and layout).
    required property Page_Globalsetting settingsPage

    // The page, for reading its members: read through the property itself, a member
    // could be shadowed by a derived type, and the compiler leaves such code uncompiled.
    function page(): Page_Globalsetting {
        return settingsPage
    }

    // The rules as the view keeps them (see the view's autoProfileRules).
    property var rules: ({ enabled: false, otherWindows: -1, rules: [], candidate: "", limit: 0 })
    // What the controls show of them, read by load().
    property bool rulesEnabled: false
    property string candidateClass: ""
    property real limit: 0 // NaN where the view tells none

    signal backRequested

    readonly property int rowHeight: 22
    readonly property int frameX: 27
    readonly property int frameY: 190
    readonly property int frameWidth: 270
    readonly property int frameHeight: 176
    readonly property int profileColumn: 160

    // Reads the rules and the window the user came from again.
    function load() {
        rules = Scene.view.autoProfileRules()
        rulesEnabled = Boolean(rules.enabled)
        candidateClass = String(rules.candidate)
        limit = Number(rules.limit)
        ruleModel.clear()
        for (var rule of rules.rules ?? [])
            ruleModel.append({ windowClass: String(rule.windowClass), profile: Number(rule.profile) })
        addProfileList.setCurIndex(0)
        otherWindowsList.setCurIndex(Number(rules.otherWindows) + 1)
    }

    // Keeps `changed` (a copy of rules with a change); on failure the rules stay shown as
    // the view still has them.
    function keep(changed: var): void {
        Scene.view.setAutoProfileRules(changed)
        load()
    }

    function changedCopy() {
        return {
            enabled: Boolean(rules.enabled),
            otherWindows: Number(rules.otherWindows),
            rules: Array.from(rules.rules, r => ({ windowClass: String(r.windowClass), profile: Number(r.profile) }))
        }
    }

    function setEnabled(on: bool): void {
        var changed = changedCopy()
        changed.enabled = on
        keep(changed)
    }

    function setOtherWindows(profile: int): void {
        var changed = changedCopy()
        changed.otherWindows = profile
        keep(changed)
    }

    // A rule for the window the user came from, or the new profile for its rule.
    function addCandidate(profile: int): void {
        var windowClass = String(rules.candidate)
        if (windowClass === "")
            return
        var changed = changedCopy()
        var existing = changed.rules.find(r => r.windowClass.toLowerCase() === windowClass.toLowerCase())
        if (existing)
            existing.profile = profile
        else
            changed.rules.push({ windowClass: windowClass, profile: profile })
        keep(changed)
    }

    function removeRule(index: int): void {
        var changed = changedCopy()
        changed.rules.splice(index, 1)
        keep(changed)
    }

    function profileName(index: int): string {
        return "P" + String(index + 1).padStart(2, "0")
    }

    readonly property ListModel ruleModel: ListModel {}
    readonly property ListModel profileModel: ListModel {}
    readonly property ListModel otherWindowsModel: ListModel {}
    function buildModels() {
        profileModel.clear()
        otherWindowsModel.clear()
        otherWindowsModel.append({ textX: page().str(173) })
        var count = Number(Scene.view.getMaxProfile())
        for (var i = 0; i < count; ++i) {
            profileModel.append({ textX: profileName(i) })
            otherWindowsModel.append({ textX: profileName(i) })
        }
    }
    Component.onCompleted: {
        buildModels()
        load()
    }
    Connections {
        target: editor.settingsPage
        function onLanguageLoaded() {
            editor.otherWindowsModel.setProperty(0, "textX", editor.page().str(173))
        }
    }

    SceneText {
        id: title
        x: 22
        y: 14
        text: editor.page().str(169)
    }

    // In the order of the keyboard focus; the lists open over what lies below them.
    Checkbox {
        id: followBox
        objectName: "followBox"
        x: 22
        y: 44
        chkStr: editor.page().str(171)
        isSelect: editor.rulesEnabled
        onClicked: select => editor.setEnabled(select)
    }

    DropdownList {
        id: otherWindowsList
        objectName: "otherWindowsList"
        z: 3
        x: editor.page().controlX
        y: 72
        accessibleName: editor.page().str(172)
        mdItems: editor.otherWindowsModel
        onListElementClicked: index => editor.setOtherWindows(index - 1)
    }

    SceneText {
        anchors.right: otherWindowsList.left
        anchors.rightMargin: editor.page().labelGap
        anchors.verticalCenter: otherWindowsList.verticalCenter
        text: editor.page().str(172)
    }

    // A rule for the window the user came from: its class, the profile and ADD.
    SceneText {
        id: candidateText
        objectName: "candidateText"
        x: editor.page().controlX
        y: 106
        width: 180
        elide: Text.ElideRight
        maximumLineCount: 2
        readonly property bool known: editor.candidateClass !== ""
        wrapMode: known ? Text.NoWrap : Text.WordWrap
        text: known ? editor.candidateClass : editor.page().str(179)
        color: known ? Scene.globalSetting_color : Scene.globalSetting_color_enable
    }

    SceneText {
        anchors.right: candidateText.left
        anchors.rightMargin: editor.page().labelGap
        y: candidateText.y
        text: editor.page().str(174)
    }

    DropdownList {
        id: addProfileList
        objectName: "addProfileList"
        z: 2
        x: editor.page().controlX
        y: 140
        width: 70
        accessibleName: editor.page().str(178)
        mdItems: editor.profileModel
    }

    SceneText {
        anchors.right: addProfileList.left
        anchors.rightMargin: editor.page().labelGap
        anchors.verticalCenter: addProfileList.verticalCenter
        text: editor.page().str(178)
    }

    TextButton {
        id: addButton
        objectName: "addRuleButton"
        anchors.left: addProfileList.right
        anchors.leftMargin: 10
        anchors.verticalCenter: addProfileList.verticalCenter
        enabled: candidateText.known
        text: editor.page().str(175)
        tip: editor.page().str(176)
        onClicked: editor.addCandidate(addProfileList.getCurIndex())
    }

    // The rules, in the frame the panel's picture draws (where the text style's
    // controls stand on the settings page).
    SceneText {
        x: editor.frameX + 10
        y: editor.frameY + 6
        text: editor.page().str(177)
    }

    SceneText {
        x: editor.profileColumn
        y: editor.frameY + 6
        text: editor.page().str(178)
    }

    ListView {
        id: ruleList
        objectName: "ruleList"
        x: editor.frameX + 10
        y: editor.frameY + 28
        width: editor.frameWidth - 20
        height: editor.rowHeight * 6
        clip: true
        model: editor.ruleModel
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: editor.page().str(169)

        delegate: Item {
            id: ruleRow
            required property int index
            required property string windowClass
            required property int profile
            width: ruleList.width
            height: editor.rowHeight

            SceneText {
                width: editor.profileColumn - ruleList.x - 8
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: ruleRow.windowClass
                color: Scene.globalSetting_color_enable
            }

            SceneText {
                x: editor.profileColumn - ruleList.x
                anchors.verticalCenter: parent.verticalCenter
                text: editor.profileName(ruleRow.profile)
                color: Scene.globalSetting_color_enable
            }

            TextButton {
                objectName: "removeRule" + ruleRow.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: editor.page().str(80)
                tip: Scene.textWith(182, ruleRow.windowClass)
                onClicked: editor.removeRule(ruleRow.index)
            }
        }
    }

    // What cannot be seen on this desktop.
    SceneText {
        objectName: "limitNote"
        x: editor.frameX
        y: editor.frameY + editor.frameHeight + 6
        width: editor.frameWidth
        wrapMode: Text.WordWrap
        visible: editor.limit !== 0
        text: editor.page().str(editor.limit === 1 ? 180 : 181)
        color: Scene.globalSetting_color_enable
    }

    TextButton {
        id: backButton
        objectName: "rulesBackButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: title.verticalCenter
        text: editor.page().str(121)
        onClicked: editor.backRequested()
    }
}
