// The media functions a key can be given, in menu order: the code of entry i; its text
// is string-list entry firstString + i.
.pragma library

const firstString = 56

const codes = [
    0x30B5, // NEXT TRACK
    0x30B6, // PREVIOUS TRACK
    0x30B7, // STOP
    0x30CD, // PLAY / PAUSE
    0x30E2, // MUTE
    0x30E9, // VOLUME UP
    0x30EA, // VOLUME DOWN
    0x3183, // MEDIA SELECT
    0x318A, // MAIL
    0x3192, // CALCULATOR
    0x3194, // MY COMPUTER
    0x3221, // WWW SEARCH
    0x3223, // WWW HOME
    0x3224, // WWW BACK
    0x3225, // WWW FORWARD
    0x3226, // WWW STOP
    0x3227, // WWW REFRESH
    0x322A  // WWW FAVORITES
]

// What a key cap shows for each of the functions above, in the same order: a symbol or
// a word short enough for a cap.
const legends = [
    "\u23ED", // NEXT TRACK
    "\u23EE", // PREVIOUS TRACK
    "\u25A0", // STOP
    "\u23EF", // PLAY / PAUSE
    "MUTE",
    "VOL+",
    "VOL\u2212",
    "MEDIA",
    "MAIL",
    "CALC",
    "PC",
    "FIND",
    "HOME",
    "BACK",
    "FWD",
    "STOP",
    "RELD",
    "FAV"
]

function legendOf(code) {
    const i = codes.indexOf(Number(code))
    return i < 0 ? "" : legends[i]
}
