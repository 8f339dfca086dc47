.pragma library

// The colour strip passes black, red, yellow, green, cyan, blue, magenta, white and black
// at every eighth of its length.
const SECTION = 0.125

// [red, green, blue] at pixel p (0 … length − 1) along a strip `length` pixels long.
function stripColour(p, length) {
    const rate = p / (length - 1) / SECTION
    const level = Math.floor(rate)
    const n = Math.round(255 * (rate - level))
    switch (level) {
    case 0: return [n, 0, 0]
    case 1: return [255, n, 0]
    case 2: return [255 - n, 255, 0]
    case 3: return [0, 255, n]
    case 4: return [0, 255 - n, 255]
    case 5: return [n, 0, 255]
    case 6: return [255, n, 255]
    case 7: return [255 - n, 255 - n, 255 - n]
    default: return [0, 0, 0] // the end of the strip, and anything before its start
    }
}
