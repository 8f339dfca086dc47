import QtQuick
import modules.qml

// The skin's frame picture: the window's outline and the accent line under the logo on a
// transparent ground. Only the bands that hold them are kept and drawn, each at its own
// place, all cut from one reading of the picture: whole, the picture is held as a
// full-window image (2.3 MB) that is nine tenths nothing, and blended wherever the
// window redraws.
PictureBands {
    width: 1000
    height: 600
    source: Scene.sourceFrameBackground
    // The outline's top with the accent line, its bottom, and its two sides between.
    bands: [Qt.rect(0, 0, 1000, 46), Qt.rect(0, 594, 1000, 6),
            Qt.rect(0, 46, 4, 548), Qt.rect(996, 46, 4, 548)]
}
