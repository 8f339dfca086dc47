pragma ComponentBehavior: Bound
import QtQuick
import modules.qml

// A bar of seven segments, or four in the light/speed form. Releasing the pointer picks
// the segment under it (never below minIndex); segments up to currentIndex are lit. With
// the keyboard focus, Left/Down and Right/Up pick the segment below or above.
Item {
    id: slider

    property int currentIndex: 7
    property int minIndex: 0
    property bool isLight_Speed: false

    signal sliderClicked(int index)

    readonly property int travel: 140
    readonly property int segmentCount: isLight_Speed ? 4 : 7
    // Slot i of the bar picture lies at (pitch x i + 1, 2).
    readonly property int pitch: travel / segmentCount
    readonly property int slotX: 1
    readonly property int slotY: 2
    readonly property int slotHeight: 10
    readonly property int slotGap: 2

    // The release position held to the bar's travel.
    function clampX(x: real): real {
        return Math.min(Math.max(x, 0), travel)
    }

    // The index for a release at x: the segment the position falls in, at least minIndex.
    function indexAt(x: real): int {
        return Math.max(minIndex, Math.ceil(clampX(x) * segmentCount / travel))
    }

    // Picks the segment `step` away from the current one, within minIndex ... segmentCount.
    function step(by: int): void {
        var index = Math.max(minIndex, Math.min(segmentCount, currentIndex + by))
        if (index === currentIndex)
            return
        currentIndex = index
        slider.sliderClicked(index)
    }

    activeFocusOnTab: true
    Keys.onLeftPressed: step(-1)
    Keys.onDownPressed: step(-1)
    Keys.onRightPressed: step(1)
    Keys.onUpPressed: step(1)
    Accessible.role: Accessible.Slider
    Accessible.name: accessibleName
    Accessible.onIncreaseAction: step(1)
    Accessible.onDecreaseAction: step(-1)
    // What a screen reader calls it (the label beside it).
    property string accessibleName: ""

    // The lit slots for `index`: where each lies in the bar.
    function litSlots(index: int, count: int): var {
        const slots = []
        for (let i = 0; i < Math.min(index, count); ++i)
            slots.push(Qt.rect(pitch * i + slotX, slotY, pitch - slotGap, slotHeight))
        return slots
    }

    width: travel
    height: base.implicitHeight

    Picture {
        id: base
        source: slider.isLight_Speed ? Scene.sourceSlider_LgSp : Scene.sourceSlider
    }

    Repeater {
        objectName: "fillers"
        model: slider.litSlots(slider.currentIndex, slider.segmentCount)

        // The filler stretched to a slot, its 3 px rounded ends kept.
        BorderImage {
            required property rect modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            border.left: 3
            border.right: 3
            source: area.containsMouse ? Scene.sourceSliderFiller1 : Scene.sourceSliderFiller0
        }
    }

    FocusRing {}

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onReleased: mouse => {
            slider.currentIndex = slider.indexAt(mouse.x)
            slider.sliderClicked(slider.currentIndex)
        }
    }
}
