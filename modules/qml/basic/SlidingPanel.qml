import QtQuick
import modules.qml

// A panel whose page slides in from the left and back out. While it slides, a picture of
// the page moves in its place and the page itself is hidden and stands still: a frame
// then moves one picture instead of every text and control of the page. The picture is
// taken just before each slide, so it shows the page as it is; the slide starts one
// frame later, when the picture is there. Once open, the page has the keyboard focus,
// so Tab goes through its controls and Escape reaches the panel's owner.
Item {
    id: panel
    clip: true
    visible: false

    // The page that slides: a child of the panel, as wide as the panel.
    required property Item page
    property int duration: 640
    // How far the page still lies to the left of the panel: the panel's width while
    // closed, 0 once open.
    property real contentX: width
    // Where the page, or its picture, stands: whole pixels, so a picture is copied, never
    // resampled.
    readonly property int pageX: -Math.round(contentX)
    readonly property bool sliding: slideIn.running || slideOut.running

    // The slide that waits for its picture, and the number of its request: a show or a
    // close made meanwhile answers for itself, and the late picture is dropped.
    property var waiting: null
    property int request: 0
    // The picture shown during the slide; kept alive until the slide has ended.
    property var grabbed: null

    function show() {
        if (slideOut.running) {
            slideOut.complete()
            show()
        } else if (slideIn.running) {
            slideIn.complete()
        } else if (waiting === slideOut) {
            waiting = null // it never started to close
        } else if (waiting === null && !(visible && contentX === 0)) {
            visible = true
            slideAfterPicture(slideIn)
        }
    }

    function close() {
        if (slideOut.running) {
            slideOut.complete()
        } else if (slideIn.running) {
            slideIn.complete()
            close()
        } else if (waiting === slideIn) {
            waiting = null // it never started to open
            visible = false
        } else if (waiting === null && visible) {
            slideAfterPicture(slideOut)
        }
    }

    function slideAfterPicture(slide: var): void {
        const mine = ++request
        waiting = slide
        const asked = page.grabToImage(result => {
            if (mine !== request || waiting !== slide)
                return
            waiting = null
            grabbed = result
            picture.source = result.url
            slide.start()
        })
        if (!asked) {
            // No picture to be had: the page slides itself.
            waiting = null
            slide.start()
        }
    }

    // Tab on the page itself (as after opening) goes to its first or last control, not to
    // the window's first.
    Keys.onTabPressed: page.nextItemInFocusChain(true).forceActiveFocus()
    Keys.onBacktabPressed: page.nextItemInFocusChain(false).forceActiveFocus()

    function slideEnded() {
        picture.source = ""
        grabbed = null
    }

    Binding {
        target: panel.page
        property: "visible"
        value: !picture.visible
    }
    // Without its picture the page slides itself. With it, the page stands still: moving
    // even a hidden page makes each frame walk its texts and controls.
    Binding {
        target: panel.page
        property: "x"
        value: panel.pageX
        when: !picture.visible
    }

    Picture {
        id: picture
        objectName: "slidePicture"
        x: panel.pageX
        visible: panel.sliding && status === Image.Ready
        cache: false
    }

    // While it slides, the panel itself takes the clicks made on it: the hidden page does
    // not get them, nor does anything beneath the panel.
    MouseArea {
        anchors.fill: parent
        enabled: panel.sliding
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    NumberAnimation {
        id: slideIn
        objectName: "slideIn"
        target: panel
        property: "contentX"
        from: panel.width
        to: 0
        easing.type: Easing.OutCubic
        duration: panel.duration
        onStopped: {
            panel.slideEnded() // the page shows again
            if (panel.visible && panel.contentX === 0)
                panel.page.forceActiveFocus()
        }
    }

    NumberAnimation {
        id: slideOut
        objectName: "slideOut"
        target: panel
        property: "contentX"
        from: 0
        to: panel.width
        easing.type: Easing.OutCubic
        duration: panel.duration
        onStopped: {
            panel.slideEnded()
            panel.visible = false
        }
    }
}
