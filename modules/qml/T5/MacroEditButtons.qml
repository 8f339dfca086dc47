pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// DELETE, CUT, PASTE and COPY, one above the other, each showing its word at its left
// while the pointer is over it.
Column {
    id: buttons

    property bool canEdit: false  // a step is selected
    property bool canPaste: false // the scrapbook holds a step and a macro is chosen

    signal deleteClicked
    signal cutClicked
    signal pasteClicked
    signal copyClicked

    readonly property int wordGap: 5

    spacing: 1 // 21 px buttons, 22 apart

    // The buttons from the top: object name, word (string number), and picture at rest
    // and under the pointer.
    readonly property list<string> names: ["deleteButton", "cutButton", "pasteButton", "copyButton"]
    readonly property list<int> words: [80, 81, 82, 83]
    readonly property list<url> restPictures: [Scene.sourceSolidDelete0, Scene.sourceSolidCut0,
                                               Scene.sourceSolidPaste0, Scene.sourceSolidCopy0]
    readonly property list<url> hoverPictures: [Scene.sourceSolidDelete1, Scene.sourceSolidCut1,
                                                Scene.sourceSolidPaste1, Scene.sourceSolidCopy1]

    Repeater {
        model: buttons.names
        delegate: Button_2state {
            id: button
            required property string modelData
            required property int index
            objectName: modelData
            width: 21
            height: 21
            source0: buttons.restPictures[index]
            source1: buttons.hoverPictures[index]
            enabled: index === 2 ? buttons.canPaste : buttons.canEdit
            onClicked: {
                if (index === 0)
                    buttons.deleteClicked()
                else if (index === 1)
                    buttons.cutClicked()
                else if (index === 2)
                    buttons.pasteClicked()
                else
                    buttons.copyClicked()
            }

            HoverHandler { id: hover }

            SceneText {
                anchors.right: parent.left
                anchors.rightMargin: buttons.wordGap
                anchors.verticalCenter: parent.verticalCenter
                visible: hover.hovered
                text: Scene.text(buttons.words[button.index])
            }
        }
    }
}
