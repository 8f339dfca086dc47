.pragma library

// The arithmetic of one tick of the lighting preview: small functions of their inputs,
// so that the controller and the keys stay lean and tests can call them directly.
// Colours are 0-255 per component; a colour set is seven [red, green, blue] entries.

const colours = 7

// Timer intervals in ms by speed level 0-7, for every effect with a table of its own.
// Level 0 gives 0: no timer runs. Effect 0x08 follows a formula instead.
const intervals = {
    0x00: [0, 600, 900, 1200, 1500, 1800, 2100, 2400],
    0x01: [0, 16, 48, 64, 96, 112, 144, 160],
    0x02: [0, 10, 15, 20, 25, 30, 35, 40],
    0x03: [0, 22, 66, 88, 132, 154, 198, 220],
    0x04: [0, 15, 30, 45, 60, 75, 90, 105],
    0x05: [0, 10, 20, 25, 35, 40, 50, 55],
    0x06: [0, 7, 21, 28, 42, 49, 63, 70],
    0x07: [0, 15, 20, 25, 30, 35, 40, 45],
    0x09: [0, 10, 20, 25, 35, 40, 50, 55],
    0x0A: [0, 7, 21, 28, 42, 49, 63, 70],
    0x0B: [0, 10, 15, 20, 25, 30, 35, 40],
}

// The effects with a start and tick of their own; every other code runs 0x00's.
function procedureOf(effect) {
    return effect === 0x08 || intervals[effect] !== undefined ? effect : 0x00
}

function timerInterval(effect, speedLV) {
    const level = Number(speedLV)
    if (!(level >= 1 && level <= 7))
        return 0
    if (effect === 0x08)
        return 20 + 10 * level
    return intervals[procedureOf(effect)][level]
}

// Colour index 0-6 picks a colour of the set; anything else cycles through all seven.
function isCycling(colorIndex) {
    return colorIndex < 0 || colorIndex > 6
}

function selectedIndex(colorIndex) {
    return ((colorIndex % colours) + colours) % colours
}

function nextLoopIndex(loopIndex) {
    return (loopIndex + 1) % colours
}

// Full alpha of a lit key at brightness level 0-7: 0, then 135 ... 255 for levels 3-7.
function bindAlpha(brightnessLV) {
    return (brightnessLV !== 0 ? 45 : 0) + Math.round(210 * brightnessLV / 7)
}

// Alpha of a key pressed under 0x03 or reached by a laser run.
function pressAlpha(brightnessLV) {
    return Math.round(255 * brightnessLV / 7)
}

// Breathing (0x01): up for counts 0-50, down for 51-101.
function breathingAlpha(count, brightnessLV) {
    const step = count < 51 ? count : 102 - count
    return step * 5 * brightnessLV / 7
}

// Neon (0x07) over counts 0-254 in three thirds of 85: red to blue, blue to green, green
// to red. In each third one component rises from 0 and another falls to 0.
const neonRising = [2, 1, 0]
const neonFalling = [0, 2, 1]

function neonComponent(count, component) {
    const third = count < 85 ? 0 : count < 170 ? 1 : 2
    const k = count - 85 * third
    if (component === neonRising[third])
        return k * 3
    if (component === neonFalling[third])
        return (85 - k) * 3
    return 0
}

// A key's alpha after one fading step by `f`; a dark key stays dark.
function fadedAlpha(alpha, bindA, f) {
    return alpha === 0 ? 0 : Math.max(0, alpha - Math.round(bindA / f))
}

// Marquee (0x04): component `component` of key `swId`'s colour at `count` (0-34), moving
// from colour a to the next one in five steps.
function marqueeComponent(colorSet, swId, count, component) {
    const a = ((swId % colours) + Math.floor(count / 5)) % colours
    const b = (a + 1) % colours
    const d = count % 5
    return Math.floor((colorSet[a][component] * (5 - d) + colorSet[b][component] * d) / 5)
}

// Waves (0x06, 0x0A): moves 16 of one component to the next, in place on an object with
// _R, _G and _B. Direction 2 and 4 turn to the left, anything else to the right.
const shiftStep = 16

function turnsLeft(directLV) {
    return directLV === 2 || directLV === 4
}

function shiftColour(c, directLV) {
    const r = c._R
    const g = c._G
    const b = c._B
    if (turnsLeft(directLV)) {
        if (r === 255 || (r !== 0 && g !== 0))
            moveComponent(c, "_R", "_G")
        else if (g === 255 || (g !== 0 && b !== 0))
            moveComponent(c, "_G", "_B")
        else
            moveComponent(c, "_B", "_R")
    } else {
        if (r === 255 || (r !== 0 && b !== 0))
            moveComponent(c, "_R", "_B")
        else if (g === 255 || (g !== 0 && r !== 0))
            moveComponent(c, "_G", "_R")
        else
            moveComponent(c, "_B", "_G")
    }
}

function moveComponent(c, from, to) {
    c[from] = Math.max(0, c[from] - shiftStep)
    c[to] = Math.min(255, c[to] + shiftStep)
}

// Ripples and the vortex: a key lies on a circle of radius r when its centre is at most
// r and at least r - ringWidth away from the circle's centre.
const ringWidth = 15

function onRing(keyX, keyY, circle) {
    const d = Math.hypot(keyX - circle.x, keyY - circle.y)
    return d <= circle.r && d >= Math.max(circle.r - ringWidth, 0)
}

// The row script entry after `index` that names a key, skipping row ends (-1) and
// starting over after the last; a script without keys gives 0.
function nextScriptEntry(script, index) {
    for (let step = 1; step <= script.length; ++step) {
        const at = (index + step) % script.length
        if (script[at] !== -1)
            return at
    }
    return 0
}

// How many row ends lie between `index` and the `next` entry, wrapping at the end.
function rowEndsPassed(script, index, next) {
    const distance = next > index ? next - index : next + script.length - index
    return Math.max(0, distance - 1)
}

// The key that effect 0x08 lights, for a random number in [0, 1): any of all `n` keys.
function randomKeyIndex(random, n) {
    return Math.min(n - 1, Math.floor(random * n))
}

// The colour page's colour-index list (Effect_Controler_T5.colorLV): its colour index,
// 6 without a list; its colour set, null without one.
function colourIndexOf(list) {
    return list ? Number(list.currentIndex) : 6
}

function colourSetOf(list) {
    return list && list.colorSet ? list.colorSet : null
}
