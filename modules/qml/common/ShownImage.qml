import QtQuick
import modules.qml

// A picture read when it is first shown. The pages' and the settings panel's backdrops
// are the largest pictures of the scene, and at start none of them is seen; each is read
// the first time its page appears. A local file is read at once, so the first frame
// that shows the page already has it.
Picture {
    property url picture
    // Set for good once the item has been visible: the picture then follows `picture`
    // (a skin change) whether the page is shown or not.
    property bool shown: false

    source: shown ? picture : ""
    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: if (visible) shown = true
}
