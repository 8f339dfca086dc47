.pragma library

// The lighting record (type, brightness, speed, direction, colour, bl0, bl1) and the
// lighting pages' control positions, both ways. Values read back from a profile file are
// texts: every reader here takes its input through Number().

const TYPE = 0
const BRIGHTNESS = 1
const SPEED = 2
const DIRECTION = 3
const COLOR = 4
const BL0 = 5
const BL1 = 6
const RECORD_LENGTH = 7

// The first selector's positions, and the codes behind the other two.
const PAINTING = 0
const EFFECTS = 1
const EFFECT_COUNT = 12 // 0x00 … 0x0B
const USER_FIRST = 0x33
const USER_COUNT = 5 // 0x33 … 0x37

const LOOP_INDEX = 7 // the loop box beside the seven swatches
const BRIGHTNESS_STEP = 15 // the colour page's brightness: position x 15, up to 60
const BRIGHTNESS_MAX = 63

// The record as seven numbers, or null when it is not complete.
function record(list) {
    if (!list || list.length < RECORD_LENGTH)
        return null
    const r = []
    for (let i = 0; i < RECORD_LENGTH; ++i)
        r.push(Number(list[i]) & 0xFF)
    return r
}

function isUserPicture(code) {
    return code >= USER_FIRST && code < USER_FIRST + USER_COUNT
}

function isEffect(code) {
    return code >= 0 && code < EFFECT_COUNT
}

// Codes the selectors can show; brightness, reset and apply work for these only.
function isKnown(code) {
    return isEffect(code) || isUserPicture(code)
}

// Effects that use the colour index and the palette.
function hasColourControls(code) {
    return isUserPicture(code) || [0x00, 0x01, 0x02, 0x03, 0x05, 0x08, 0x09, 0x0B].indexOf(code) >= 0
}

function hasDirection(code) {
    return code === 0x06 || code === 0x0A
}

// The effect code of the three selectors' positions; -1 when the chosen one has none.
function effectCode(first, second, third) {
    if (first === PAINTING)
        return second >= 0 ? USER_FIRST + second : -1
    if (first === EFFECTS)
        return third >= 0 ? third : -1
    return -1
}

// The selectors' positions { first, second, third } for a stored type; first -1 for a
// type no selector offers.
function selectorsOf(type) {
    const t = Number(type)
    if (isUserPicture(t))
        return { first: PAINTING, second: t - USER_FIRST, third: -1 }
    if (isEffect(t))
        return { first: EFFECTS, second: -1, third: t }
    return { first: -1, second: -1, third: -1 }
}

function brightnessOf(position) {
    return Math.round(position * 60 / 4)
}

// The slider position of a stored brightness, or -1 when the value is above the
// keyboard's range and the slider stays where it was.
function brightnessPosition(brightness) {
    const b = Number(brightness)
    return b <= BRIGHTNESS_MAX ? Math.round(b * 4 / 60) : -1
}

// Slider positions 1 … 4 (slow … fast) give the speed values 4 … 1.
function speedOf(position) {
    return ((8 - position) % 8) - 3
}

function speedPosition(speed) {
    switch (Number(speed)) {
    case 1: return 4
    case 2: return 3
    case 3: return 2
    default: return 1 // 0, 4 and anything slower
    }
}

function directionOf(wheel) {
    return Math.max(wheel - 1, 0) % 2
}

function wheelOf(direction) {
    return (Number(direction) % 2) + 1
}

// Painting options: static, breathing, neon.
const PAINT_STATIC = 0
const PAINT_BREATHING = 1
const PAINT_NEON = 2

// The key-mode byte a painted key gets; 0 when no option is chosen.
function paintMode(option, colorIndex) {
    const cycling = colorIndex === LOOP_INDEX
    switch (option) {
    case PAINT_STATIC: return cycling ? 0x17 : 0x10
    case PAINT_BREATHING: return cycling ? 0x27 : 0x20
    case PAINT_NEON: return 0x30
    default: return 0
    }
}

// The backlight's five positions packed into bl0 and bl1.
function packBacklight(effect, brightness, speed, colorIndex, wheel) {
    return [(effect & 0x1F) | ((brightness << 5) & 0xE0),
            ((8 - speed) & 7) | ((colorIndex << 3) & 0x38) | (((wheel - 1) << 6) & 0xC0)]
}

// The backlight's positions from bl0 and bl1. `limitSpeed` holds the speed position to
// the slider's range 1 … 4 (a speed value of 0 would give 8 % 8 = 0).
function unpackBacklight(bl0, bl1, limitSpeed) {
    const b0 = Number(bl0) & 0xFF
    const b1 = Number(bl1) & 0xFF
    const w = (8 - (b1 & 7)) % 8
    return {
        effect: b0 & 0x1F,
        brightness: (b0 >> 5) & 7,
        speed: limitSpeed ? (w > 4 || w < 1 ? 4 : w) : w,
        colorIndex: (b1 >> 3) & 7,
        wheel: ((b1 >> 6) & 1) + 1
    }
}

// The 21 values of a colour list as seven [red, green, blue], or null when the list has
// too few; a colour list from the keyboard that is empty changes nothing.
function colourSet(list) {
    if (!list || list.length < 21)
        return null
    const set = []
    for (let k = 0; k < 7; ++k)
        set.push([Number(list[3 * k]), Number(list[3 * k + 1]), Number(list[3 * k + 2])])
    return set
}

function flatColours(set) {
    const list = []
    for (const c of set)
        list.push(c[0], c[1], c[2])
    return list
}
