import QtQuick
import modules.qml

// A list of fixed choices (a menu): the first one is current until another is chosen.
SlideDownList {
    defaultIndex: 0
    frameSource: Scene.sourceBtnFrame
}
