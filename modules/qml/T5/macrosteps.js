.pragma library

// The text form of a macro step: an operand (a key name or a delay in milliseconds)
// followed by a tag of exactly 10 characters, the word in brackets right-aligned.
const tagLength = 10
const downTag = "    [Down]"
const upTag = "      [Up]"
const delayTag = "   [Delay]"

// The shortest delay a typed step may hold and the longest the delay field takes.
const minDelay = 10
const maxDelay = 65535
const defaultDelay = 1000
// The keyboard counts a delay in 10 ms units, at most 65535 of them.
const delayUnit = 10
const longestKeyboardDelay = 65535 * delayUnit

// A stored step as a list row: the tag is its last 10 characters.
function split(step) {
    const text = String(step)
    const cut = Math.max(0, text.length - tagLength)
    return { textX: text.slice(0, cut), textR: text.slice(cut) }
}

function join(row) {
    return String(row.textX) + String(row.textR)
}

// A key pressed and released: the two rows a key or mouse button inserts.
function keyStrokeRows(name) {
    return [{ textX: name, textR: downTag }, { textX: name, textR: upTag }]
}

// A typed delay as the step keeps it: at least minDelay, at most maxDelay.
function delayOf(input) {
    const ms = Math.floor(Number(input))
    if (!Number.isFinite(ms))
        return minDelay
    return Math.min(maxDelay, Math.max(minDelay, ms))
}

// The delay step a recorded gap between two events becomes, in milliseconds: whole
// units of the keyboard's count, at most the longest it takes; 0 (no step) below a unit.
function recordedDelay(gapMs) {
    const gap = Math.floor(Number(gapMs))
    if (!Number.isFinite(gap) || gap < delayUnit)
        return 0
    return Math.min(longestKeyboardDelay, gap - gap % delayUnit)
}

function isDelayRow(row) {
    return row !== undefined && String(row.textR) === delayTag
}

function isKeyRow(row) {
    return row !== undefined && (String(row.textR) === downTag || String(row.textR) === upTag)
}

// The row that pairs with key row `index` of `rows` (an array of rows): a Down pairs
// with the Up that releases it, an Up with the Down it releases, keys of the same name
// pairing as presses nest. -1 when it has none.
function pairedRow(rows, index) {
    const open = {} // key name -> rows of its presses not yet released
    for (let i = 0; i < rows.length; ++i) {
        if (!isKeyRow(rows[i]))
            continue
        const name = String(rows[i].textX)
        const presses = open[name] || (open[name] = [])
        if (String(rows[i].textR) === downTag) {
            presses.push(i)
        } else if (presses.length > 0) {
            const down = presses.pop()
            if (down === index)
                return i
            if (i === index)
                return down
        }
    }
    return -1
}

// The undo history's edits (each { before, after }, states { name, steps }) with the
// macro `oldName` called `newName`.
function renamedEdits(edits, oldName, newName) {
    return edits.map(edit => ({
        before: edit.before.name === oldName ? { name: newName, steps: edit.before.steps } : edit.before,
        after: edit.after.name === oldName ? { name: newName, steps: edit.after.steps } : edit.after }))
}
