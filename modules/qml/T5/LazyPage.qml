import QtQuick

// A page made when first needed (shown, or applied or reset with the others), not on the
// way to the first frame. The page's owner reads the current profile into it when it is
// made (`loaded`) and when asked to read again (`reloadRequested`); a page not yet made
// has nothing to read again, and reads the profile as it stands when it is made.
Loader {
    active: false

    signal reloadRequested
    // The page, made before, is shown again.
    signal shownAgain

    // Makes the page when it is not yet made.
    function make() {
        active = true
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
