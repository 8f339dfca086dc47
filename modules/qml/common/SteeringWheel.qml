import QtQuick
import modules.qml

// A direction wheel of five pictures: a hub and four arrows around it, positions 1
// (top), 2 (right), 3 (bottom) and 4 (left); 1 and 3 point right, 2 and 4 left. Clicking
// an arrow makes it current and emits wheelClicked with its position. The current arrow
// and the one under the pointer show lit. The arrows point the way the lighting runs:
// the keyboard knows two directions, so positions 1 and 3 both run to the right and 2 and
// 4 both to the left; each arrow's tip says so. With the keyboard focus, the arrow keys
// choose the arrow on their side.
Item {
    id: wheel

    property int currentIndex: 1
    // Kept for pages that set them; the pictures carry no text.
    property int textSize: 12
    property color textColor: Scene.globalSetting_color_enable

    signal wheelClicked(int index)

    readonly property int cellSize: 18

    function choose(index: int): void {
        currentIndex = index
        wheel.wheelClicked(index)
    }

    activeFocusOnTab: true
    Keys.onUpPressed: choose(1)
    Keys.onRightPressed: choose(2)
    Keys.onDownPressed: choose(3)
    Keys.onLeftPressed: choose(4)
    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleName
    // What a screen reader calls it (the label beside it).
    property string accessibleName: ""

    FocusRing {}

    implicitWidth: 3 * cellSize
    implicitHeight: 3 * cellSize

    component Arrow: Item {
        id: arrow
        property int position
        property bool pointsRight
        property bool isCurrent
        signal picked(int position)

        Accessible.role: Accessible.RadioButton
        Accessible.name: tipOfArrow.text
        Accessible.checkable: true
        Accessible.checked: isCurrent
        Accessible.onPressAction: arrow.picked(arrow.position)

        Picture {
            anchors.centerIn: parent
            source: arrow.isCurrent || arrowArea.containsMouse
                    ? (arrow.pointsRight ? Scene.sourceWheelRight1 : Scene.sourceWheelLeft1)
                    : (arrow.pointsRight ? Scene.sourceWheelRight0 : Scene.sourceWheelLeft0)
        }

        MouseArea {
            id: arrowArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: arrow.picked(arrow.position)
        }

        Tip {
            id: tipOfArrow
            objectName: "tip"
            target: arrow
            text: Scene.text(arrow.pointsRight ? 158 : 159)
            shown: arrowArea.containsMouse
        }
    }

    Picture {
        anchors.centerIn: parent
        source: Scene.sourceWheelHub
    }

    Arrow {
        objectName: "arrow1"
        position: 1
        pointsRight: true
        x: wheel.cellSize
        y: 0
        width: wheel.cellSize
        height: wheel.cellSize
        isCurrent: wheel.currentIndex === position
        onPicked: index => wheel.choose(index)
    }

    Arrow {
        objectName: "arrow2"
        position: 2
        pointsRight: false
        x: 2 * wheel.cellSize
        y: wheel.cellSize
        width: wheel.cellSize
        height: wheel.cellSize
        isCurrent: wheel.currentIndex === position
        onPicked: index => wheel.choose(index)
    }

    Arrow {
        objectName: "arrow3"
        position: 3
        pointsRight: true
        x: wheel.cellSize
        y: 2 * wheel.cellSize
        width: wheel.cellSize
        height: wheel.cellSize
        isCurrent: wheel.currentIndex === position
        onPicked: index => wheel.choose(index)
    }

    Arrow {
        objectName: "arrow4"
        position: 4
        pointsRight: false
        x: 0
        y: wheel.cellSize
        width: wheel.cellSize
        height: wheel.cellSize
        isCurrent: wheel.currentIndex === position
        onPicked: index => wheel.choose(index)
    }
}
