.pragma library

// What the lighting preview prepares once, after the drawn keyboard is built: the keys
// sorted by their centres, the rows, the scripts that walk them and the wave pictures.
// A key here is anything with matrix, swId, x0, y0 and height.

// Centres are multiples of half a pixel (integer positions and picture sizes). A sort
// key holds the centre in half pixels above an 8-bit field with the key's swId, so it
// sorts by centre and then by swId, and gives both back exactly. It is built with
// arithmetic: a bit shift would drop the half pixel and any bits above 32.
const idSpan = 256 // the key matrix has 128 positions

function posKey(centre, swId) {
    return Math.round(centre * 2) * idSpan + swId
}

function swIdOf(posKey) {
    return posKey % idSpan
}

function centreOf(posKey) {
    return Math.floor(posKey / idSpan) / 2
}

// Sort keys ascending as numbers (a plain sort compares them as texts).
function sortedPosKeys(keys, centreName) {
    return keys.map(k => posKey(k[centreName], k.swId)).sort((a, b) => a - b)
}

// The rows from the top: walking the keys by ascending centre y, a key starts a new row
// when its centre lies below the centre of the row's first key plus half that key's
// height. Comparing with the previous key instead would let a tall key (keypad + or
// Enter) pull the next row into its own. Returns the rows as lists of keys.
function rowsOf(keys, keysPosY) {
    const keysBySwId = []
    for (const key of keys)
        keysBySwId[key.swId] = key
    const rows = []
    let first = null
    for (const p of keysPosY) {
        const key = keysBySwId[swIdOf(p)]
        if (first === null || key.y0 > first.y0 + first.height / 2) {
            first = key
            rows.push([])
        }
        rows[rows.length - 1].push(key)
    }
    return rows
}

// A row's keys ordered by x as keysPosX orders them.
function byX(row, xRank, descending) {
    const sign = descending ? -1 : 1
    return row.slice().sort((a, b) => sign * (xRank[a.swId] - xRank[b.swId]))
}

// Rank of every swId in keysPosX.
function xRanks(keysPosX) {
    const rank = []
    keysPosX.forEach((p, i) => { rank[swIdOf(p)] = i })
    return rank
}

// Matrix positions of row 0, -1, row 1, -1 ...; even rows left to right, odd rows right
// to left.
function rowScript(rows, xRank) {
    const script = []
    rows.forEach((row, r) => {
        for (const key of byX(row, xRank, r % 2 === 1))
            script.push(key.matrix)
        script.push(-1)
    })
    return script
}

function threeDigits(matrix) {
    return String(matrix).padStart(3, "0")
}

// For every row its matrix positions right to left, as three-digit texts.
function laserRows(rows, xRank) {
    return rows.map(row => byX(row, xRank, true).map(key => threeDigits(key.matrix)))
}

// The two laser runs from the key at `matrix` to both ends of its row, each starting
// with the key itself; empty when the row does not hold the key.
function laserRuns(laserRow, matrix) {
    const at = laserRow.indexOf(threeDigits(matrix))
    if (at < 0)
        return [[], []]
    const positions = laserRow.map(Number)
    return [positions.slice(0, at + 1).reverse(), positions.slice(at)]
}

// Wave colours along t: 0x06 over three thirds, 0x0A over four quarters.
function waveColour3(t) {
    if (t <= 1)
        return [255 * (1 - t), 255 * t, 0]
    if (t <= 2)
        return [0, 255 * (2 - t), 255 * (t - 1)]
    return [255 * (t - 2), 0, 255 * (3 - t)]
}

function waveColour4(t) {
    if (t <= 1)
        return [255 * (1 - t), 255 * t, 0]
    if (t <= 2)
        return [0, 255 * (2 - t), 255 * (t - 1)]
    if (t <= 3)
        return [0, 255 * (t - 2), 255 * (3 - t)]
    return [255 * (t - 3), 255 * (4 - t), 0]
}

// A picture of three entries per matrix position, each key coloured by its centre x
// between the leftmost (x0) and rightmost (xEnd) centre; positions without a key are 0.
function wavePicture(keys, matrixCount, x0, xEnd, spans, colourAt) {
    const picture = new Array(3 * matrixCount).fill(0)
    const width = xEnd - x0
    for (const key of keys) {
        if (key.matrix < 0 || key.matrix >= matrixCount)
            continue
        const t = width > 0 ? (key.x0 - x0) * spans / width : 0
        const c = colourAt(t)
        for (let i = 0; i < 3; ++i)
            picture[3 * key.matrix + i] = Math.floor(c[i])
    }
    return picture
}

// Marquee start: key number i (hardware order) takes colour i mod 7 of the set.
function marqueePicture(keys, matrixCount, colorSet) {
    const picture = new Array(3 * matrixCount).fill(0)
    keys.forEach((key, i) => {
        if (key.matrix < 0 || key.matrix >= matrixCount)
            return
        for (let c = 0; c < 3; ++c)
            picture[3 * key.matrix + c] = colorSet[i % 7][c]
    })
    return picture
}

// The vortex (0x0B): two paths of 17 steps that meet in the middle of the keyboard,
// where a circle then spreads from the mean centre of four keys.
const vortexPaths = [
    [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 27, 43, 59, 74, 73, 57, 41],
    [115, 109, 100, 79, 95, 94, 91, 90, 89, 88, 72, 56, 40, 25, 26, 42, 58],
]
const vortexSteps = 17
const vortexCentreKeys = [57, 41, 42, 58]
