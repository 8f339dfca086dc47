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

    Repeater {
        model: [
            { name: "deleteButton", word: 80, source0: Scene.sourceSolidDelete0, source1: Scene.sourceSolidDelete1 },
            { name: "cutButton", word: 81, source0: Scene.sourceSolidCut0, source1: Scene.sourceSolidCut1 },
            { name: "pasteButton", word: 82, source0: Scene.sourceSolidPaste0, source1: Scene.sourceSolidPaste1 },
            { name: "copyButton", word: 83, source0: Scene.sourceSolidCopy0, source1: Scene.sourceSolidCopy1 }
        ]
        delegate: Button_2state {
            id: button
            required property var modelData
            required property int index
            objectName: modelData.name
            width: 21
            height: 21
            source0: modelData.source0
            source1: modelData.source1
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
                text: Scene.text(button.modelData.word)
            }
        }
    }
}
