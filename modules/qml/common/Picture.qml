import QtQuick

// A picture drawn at its own size. Scaling nothing, it gains nothing from smoothing,
// and unsmoothed the software renderer copies it with its fast blend; smoothed, every
// frame that redraws it goes through the general per-pixel path instead.
Image {
    smooth: false
}
