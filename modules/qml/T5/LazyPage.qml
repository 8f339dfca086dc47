import QtQuick

// A page made when first needed (shown, or applied or reset with the others), not on the
// way to the first frame. The page's owner reads the current profile into it when it is
// made (`loaded`) and when asked to read again (`reloadRequested`); a page not yet made
// has nothing to read again, and reads the profile as it stands when it is made. The page
// is named by its file, so that not even its type is loaded before it is made.
Loader {
    active: false

    // The page's file, and the object name the made page takes.
    property url pageFile
    property string pageName
    // The page once made; null before.
    readonly property var page: item

    signal reloadRequested
    // The page, made before, is shown again.
    signal shownAgain

    // The page, made first when it is not yet.
    function make() {
        if (!active) {
            setSource(pageFile, { objectName: pageName })
            active = true
        }
        return item
    }

    // The page is being shown: made when not yet made.
    function show() {
        if (item)
            shownAgain()
        else
            make()
    }

    function reload() {
        if (item)
            reloadRequested()
    }
}
