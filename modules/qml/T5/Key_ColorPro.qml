import QtQuick
import modules.qml
import "previewmath.js" as PreviewMath
import "previewscripts.js" as PreviewScripts

// A key of the lighting preview: shows the colour of the current effect and runs its
// own step of each tick. The values all keys share (counters, colours, brightness) are
// read from the controller, so that a change is computed once and not once per key.
Key_Color {
    id: key

    property Effect_Controler_T5 ctl: null

    labelColor: key.ctl ? key.colourUnder(key.ctl) : "transparent"

    // The label's colour by effect: one colour for all keys, the working colour at full
    // brightness or at the key's own alpha, or the key's entry of a user picture. The
    // controller comes as an argument: its members read so compile.
    function colourUnder(c: Effect_Controler_T5): color {
        var effect = c.effectIndex
        switch (effect) {
        case 0x00:
        case 0x01:
        case 0x07:
            return c.uniformColour
        case 0x04:
        case 0x06:
        case 0x0A:
            return c.rgba(key._R, key._G, key._B, c.bind_A)
        case 0x02:
        case 0x03:
        case 0x05:
        case 0x08:
        case 0x09:
        case 0x0B:
            return c.rgba(key._R, key._G, key._B, key._Alpha)
        }
        if (effect >= 0x33 && effect <= 0x37) {
            var picture = c.getPic(effect - 0x32)
            var at = 4 * key.matrix
            return c.rgba(picture[at + 1] || 0, picture[at + 2] || 0, picture[at + 3] || 0, c.bind_A)
        }
        return "transparent"
    }

    Connections {
        target: key.ctl
        function onTmrTrigged() { key.tickStep() }
        function onPictureChged(picture: var) { key.takeColour(picture) }
    }

    function takeColour(picture: var): void {
        var at = 3 * key.matrix
        if (at < 0 || at + 2 >= picture.length)
            return
        key._R = Number(picture[at])
        key._G = Number(picture[at + 1])
        key._B = Number(picture[at + 2])
    }

    // A dark key is left alone: every write would tell the labels to repaint.
    function fade(f: int, c: Effect_Controler_T5): void {
        if (key._Alpha !== 0)
            key._Alpha = PreviewMath.fadedAlpha(key._Alpha, c.bind_A, f)
    }

    // Lights the key once for every active circle it lies on. (An index loop: this runs
    // for every key on every tick.)
    function ringTest(circles: var): void {
        for (var i = 0; i < circles.length; ++i) {
            var circle = circles[i]
            if (circle.active && PreviewMath.onRing(key.x0, key.y0, circle))
                key.ctl.lightKey(key, key.ctl.bind_A, true)
        }
    }

    function onVortexPath(step: int): bool {
        return PreviewScripts.vortexPaths[0][step] === key.matrix
            || PreviewScripts.vortexPaths[1][step] === key.matrix
    }

    function mixMarquee(c: Effect_Controler_T5): void {
        key._R = PreviewMath.marqueeComponent(c.colorSet, key.swId, c.count, 0)
        key._G = PreviewMath.marqueeComponent(c.colorSet, key.swId, c.count, 1)
        key._B = PreviewMath.marqueeComponent(c.colorSet, key.swId, c.count, 2)
    }

    // This key's part of a tick; the controller does its own part afterwards.
    function tickStep() {
        stepUnder(key.ctl)
    }

    function stepUnder(c: Effect_Controler_T5): void {
        switch (c.procedure) {
        case 0x02: fade(20, c); break
        case 0x03: fade(30, c); break
        case 0x04: mixMarquee(c); break
        case 0x06:
        case 0x0A: PreviewMath.shiftColour(key, c.directLV); break
        case 0x08: fade(60, c); break
        case 0x09:
            fade(10, c)
            ringTest(c.rippleCircles)
            break
        case 0x0B:
            fade(7, c)
            if (c.count < PreviewScripts.vortexSteps) {
                if (onVortexPath(c.count))
                    c.lightKey(key, c.bind_A, false)
            } else {
                ringTest(c.vortexCircles)
            }
            break
        }
    }
}
