.pragma library

// The text form of a macro step: an operand (a key name or a delay in milliseconds)
// followed by a tag of exactly 10 characters, the word in brackets right-aligned.
const tagLength = 10
const downTag = "    [Down]"
const upTag = "      [Up]"
const delayTag = "   [Delay]"

// The shortest delay a step may hold and the longest the keyboard can count.
const minDelay = 10
const maxDelay = 65535
const defaultDelay = 1000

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
