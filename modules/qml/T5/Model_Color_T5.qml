import QtQuick
import modules.qml
import "previewscripts.js" as PreviewScripts

// The drawn keyboard of the colour page: one preview key per key of the hardware
// definition at its own position, reachable in definition order and by matrix position.
Item {
    id: model
    width: 706
    height: 198

    // The Effect_Controler_T5 the keys follow (the controller refers to this type).
    property QtObject controler: null

    property var keys: [] // in hardware-definition order (swId)
    property var getKey: [] // by matrix position; a placeholder where no key is
    // Every key's centre x (y) with its swId, ascending; see PreviewScripts.posKey.
    property var keysPosX: []
    property var keysPosY: []
    property int matrixCount: 0

    // The keys exist; the controller can prepare its scripts.
    signal keysBuilt()

    // The hardware definition list: key count, matrix count, then six entries per key.
    readonly property int keysStart: 2
    readonly property int keyEntries: 6

    // Every key's name on its cap, above all caps.
    KeyLabels {
        id: labels
        objectName: "keyLabels"
        anchors.fill: parent
        z: 1
        keys: model.keys
        font.family: Scene.globalSetting_fontFamily
        font.pixelSize: 11
        font.bold: true
        copyColor: Qt.rgba(1, 1, 1, 0.10)
    }

    property Component keyComponent: null
    property var pendingDefinition: []

    // Builds the keys from the hardware definition list, once.
    function initUI(_HWDef: var): void {
        if (keys.length > 0 || keyComponent !== null)
            return
        pendingDefinition = _HWDef
        keyComponent = Qt.createComponent("Key_ColorPro.qml")
        if (keyComponent.status === Component.Loading)
            keyComponent.statusChanged.connect(buildKeys)
        else
            buildKeys()
    }

    function buildKeys() {
        if (keyComponent.status === Component.Loading)
            return
        if (keyComponent.status !== Component.Ready) {
            console.warn("Error loading component:", keyComponent.errorString())
            return
        }
        var hwDef = pendingDefinition
        var keyCount = Math.max(0, Number(hwDef[0]) || 0)
        var matrixEntries = Math.max(0, Number(hwDef[1]) || 0)
        var built = []
        for (var i = 0; i < keyCount; ++i) {
            var at = keysStart + i * keyEntries
            if (at + 4 >= hwDef.length)
                break
            var key = keyComponent.createObject(model, {
                x: Number(hwDef[at]),
                y: Number(hwDef[at + 1]),
                keyType: Number(hwDef[at + 2]),
                name: String(hwDef[at + 3]),
                matrix: Number(hwDef[at + 4]),
                swId: i,
                ctl: model.controler
            })
            if (key === null) {
                console.warn("Error creating key:", i)
                continue
            }
            built.push(key)
        }
        matrixCount = Math.max(matrixEntries, ...built.map(k => k.matrix + 1))
        var byMatrix = []
        for (var m = 0; m < matrixCount; ++m)
            byMatrix.push({ matrix: -1, _R: 0, _G: 0, _B: 0, _Alpha: 0 })
        for (var key of built) {
            if (key.matrix >= 0)
                byMatrix[key.matrix] = key
        }
        keys = built
        getKey = byMatrix
        keysPosX = PreviewScripts.sortedPosKeys(built, "x0")
        keysPosY = PreviewScripts.sortedPosKeys(built, "y0")
        keysBuilt()
    }
}
