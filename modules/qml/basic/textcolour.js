.pragma library

// The arithmetic behind the text colour of the global settings: the brightness steps
// (the colour strip is common/colourstrip.js).

// Brightness steps 0 … 7 give the values 45 … 255.
const BRIGHTNESS_MIN = 45
const BRIGHTNESS_MAX = 255
const BRIGHTNESS_STEPS = 7

// Brightness value (45 … 255) of slider step 0 … 7; the text colour's alpha is value / 255.
function brightnessValue(step) {
    return BRIGHTNESS_MIN + step * (BRIGHTNESS_MAX - BRIGHTNESS_MIN) / BRIGHTNESS_STEPS
}
