// The 16-bit key codes of the key matrix: the kind in bits 15-12, a plain key's USB
// usage or a media function or a macro index in the low bits, a macro key's repeat mode
// in bits 11-8. The matrix carries each code as two bytes, low byte first.
.pragma library
.import "mediafunctions.js" as MediaFunctions

const kindPlain = 0x0
const kindMedia = 0x3
const kindMacro = 0x4

function kindOf(code) {
    return (Number(code) >> 12) & 0xF
}

// A macro key: repeat mode 1 ... 3 and the macro's keyboard slot.
function macroKeyCode(repeatMode, macroIndex) {
    return 0x4000 | ((repeatMode << 8) & 0x0F00) | (macroIndex & 0xFF)
}

function repeatModeOf(code) {
    return (Number(code) >> 8) & 0xF
}

// A stored pair [low, high] (texts when read back from a file); 0 without one.
function codeFromPair(pair) {
    if (!pair || pair.length < 2)
        return 0
    return (Number(pair[0]) & 0xFF) | ((Number(pair[1]) << 8) & 0xFF00)
}

// The matrix as the keyboard takes it: 2 bytes per position, low byte first.
function matrixBytes(codes) {
    const bytes = []
    for (let k = 0; k < codes.length; ++k) {
        bytes.push(codes[k] & 0xFF)
        bytes.push((codes[k] >> 8) & 0xFF)
    }
    return bytes
}

// What a key's cap shows for code `code` with combination `combination` (the keys held
// with it: first in the low byte, second in the high byte, 0 for none): the key, keys
// joined by "+", the media function's legend, or M1 ... M17 for a macro. `nameOf` names
// a USB usage (undefined for one without a name).
function legendOf(code, combination, nameOf) {
    const c = Number(code)
    switch (kindOf(c)) {
    case kindPlain: {
        const names = [c & 0xFF, combination & 0xFF, (combination >> 8) & 0xFF]
            .filter(usage => usage !== 0).map(usage => nameOf(usage)).filter(name => name !== undefined)
        return names.join("+")
    }
    case kindMedia:
        return MediaFunctions.legendOf(c)
    case kindMacro:
        return "M" + ((c & 0xFF) + 1)
    default:
        return ""
    }
}
