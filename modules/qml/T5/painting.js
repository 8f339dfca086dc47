.pragma library

// Painting user pictures on the drawn keyboard: which keys a selection rectangle touches
// and what they get in the picture (four entries per matrix position m: mode, red,
// green, blue at 4m … 4m + 3).

// The rectangle between two points, whichever way the pointer went.
function between(a, b) {
    return Qt.rect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x), Math.abs(b.y - a.y))
}

// Whether key `k` (x, y, width, height) and rectangle `r` overlap; a press without a
// drag (an empty rectangle) touches the key under it.
function touches(k, r) {
    return k.x < r.x + r.width + (r.width === 0 ? 1 : 0) && r.x < k.x + k.width
        && k.y < r.y + r.height + (r.height === 0 ? 1 : 0) && r.y < k.y + k.height
}

// A copy of `picture` (512 entries) with the keys at `matrices` painted.
function painted(picture, matrices, mode, r, g, b) {
    const out = Array.from(picture, Number)
    while (out.length < 512)
        out.push(0)
    for (const m of matrices) {
        if (m < 0 || 4 * m + 3 >= out.length)
            continue
        out[4 * m] = mode
        out[4 * m + 1] = r
        out[4 * m + 2] = g
        out[4 * m + 3] = b
    }
    return out
}
