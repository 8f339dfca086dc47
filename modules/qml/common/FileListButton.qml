import QtQuick
import modules.qml

// A list of names the owner keeps (files): nothing is chosen at start, and each opening
// asks the owner to refresh the names first.
SlideDownList {
    id: button

    signal requestToUpdateList

    frameSource: Scene.sourceBtnFileListFrame
    onAboutToOpen: button.requestToUpdateList()
}
