import QtQuick

// The edits of one page that can be taken back, newest last. An edit is kept as the
// page state before and after it (whatever the page needs: a step list, a picture, key
// codes); restoreRequested asks the page to put a state back. A new edit drops what was
// undone; the history keeps at most `depth` edits.
QtObject {
    id: history

    property int depth: 100
    // Oldest first; the last of doneEdits is the next undone.
    property var doneEdits: []
    property var undoneEdits: []

    readonly property bool canUndo: doneEdits.length > 0
    readonly property bool canRedo: undoneEdits.length > 0

    signal restoreRequested(var state)

    function record(before: var, after: var): void {
        const done = doneEdits.concat([{ before: before, after: after }])
        doneEdits = done.length > depth ? done.slice(done.length - depth) : done
        undoneEdits = []
    }

    // Each returns whether an edit was taken back or made again.
    function undo(): bool {
        const done = doneEdits
        if (done.length === 0)
            return false
        const edit = done[done.length - 1]
        doneEdits = done.slice(0, -1)
        undoneEdits = undoneEdits.concat([edit])
        history.restoreRequested(edit.before)
        return true
    }

    function redo(): bool {
        const undone = undoneEdits
        if (undone.length === 0)
            return false
        const edit = undone[undone.length - 1]
        undoneEdits = undone.slice(0, -1)
        doneEdits = doneEdits.concat([edit])
        history.restoreRequested(edit.after)
        return true
    }

    function clear() {
        doneEdits = []
        undoneEdits = []
    }
}
