import QtQuick
import QtTest
import modules.qml

// What the window tells the user on its own: whether the keyboard can be reached, and
// the notices the native side sends.
TestCase {
    id: testCase
    name: "Status"
    width: 1000
    height: 600
    visible: true
    when: windowShown

    Loader {
        id: loader
        active: false
        source: "qrc:/modules/qml/main.qml"
    }

    property var root: loader.item

    function part(name) {
        const found = findChild(root, name)
        verify(found, "no scene element " + name)
        return found
    }

    // The opening run to its end, with short animations: the bars in place.
    function openScene() {
        loader.active = true
        part("pageGlobalsetting")._AnimationSpeed = 10
        root.initUI()
        root.run()
        tryCompare(part("downItem"), "y", 600 - part("downItem").height)
    }

    function sceneRect(item) {
        return item.mapToItem(root, 0, 0, item.width, item.height)
    }

    function init() {
        failOnWarning(/.*/)
        ui_View.reset()
        ui_Ctl.reset()
        ui_View.connectionState = 1
    }

    function cleanup() {
        loader.active = false
        ui_View.connectionState = 1
    }

    // The indicator follows the view's report, reads anything unknown and a view not yet
    // published as not connected, and stays readable in the bottom bar, clear of its
    // buttons, also while the settings panel dims the bar.
    function test_indicatorFollowsTheView() {
        openScene()
        const indicator = part("connectionIndicator")
        const lamp = part("connectionLamp")
        const word = part("connectionWord")
        const steps = [
            { set: 0, state: "connected", word: "CONNECTED" },
            { set: 1, state: "notConnected", word: "NOT CONNECTED" },
            { set: 2, state: "notAnswering", word: "NOT ANSWERING" },
            { set: 0, state: "connected", word: "CONNECTED" },
            { set: 7, state: "notConnected", word: "NOT CONNECTED" },
        ]
        const lampOf = {}
        for (const step of steps) {
            ui_View.connectionState = step.set
            compare(indicator.state, step.state, "reported " + step.set)
            compare(word.text, step.word)
            lampOf[step.state] = String(lamp.color)
        }
        compare(new Set(Object.values(lampOf)).size, 3, JSON.stringify(lampOf))

        ui_View.connectionState = 0
        Scene.view = null
        compare(indicator.state, "notConnected")
        Scene.view = ui_View
        compare(indicator.state, "connected")

        const bar = sceneRect(part("downItem"))
        const shown = sceneRect(indicator)
        verify(indicator.visible)
        verify(shown.x >= bar.x && shown.x + shown.width <= bar.x + bar.width
               && shown.y >= bar.y && shown.y + shown.height <= bar.y + bar.height, JSON.stringify([shown, bar]))
        const apply = sceneRect(part("totalApplyButton"))
        verify(shown.x > apply.x + apply.width + 60, "over the apply button's label: " + shown.x)

        part("upItem").isGlobalSettingSelect = true
        compare(part("downItem").opacity, 0.2)
        verify(indicator.visible)
        compare(indicator.opacity, 1.0)
    }

    // A notice shows its text at once over the window, stays about six seconds and fades
    // by itself; a newer one takes its place, fading or not, and gets the whole time again.
    function test_noticeFadesByItselfAndANewerOneReplacesIt() {
        openScene()
        part("pageGlobalsetting")._AnimationSpeed = 1000 // a fade long enough to catch
        const notice = part("notice")
        const text = part("noticeText")
        verify(!notice.visible)

        const first = "The keyboard is not connected: the change is kept and will be sent when it is back."
        let shownAt = Date.now()
        root.showNotice(first)
        compare(text.text, first)
        verify(notice.visible)
        compare(notice.opacity, 1)
        const shown = sceneRect(notice)
        const menu = sceneRect(part("pfItem"))
        const bar = sceneRect(part("downItem"))
        verify(shown.x >= 0 && shown.x + shown.width < menu.x, "over the profile menu: " + JSON.stringify(shown))
        verify(shown.y >= 0 && shown.y + shown.height <= bar.y, "over the bottom bar: " + JSON.stringify(shown))
        verify(text.width <= notice.width && text.height <= notice.height)

        tryVerify(() => notice.opacity < 1, 10000, "the notice does not fade")
        verify(Date.now() - shownAt >= 5500, "faded after " + (Date.now() - shownAt) + " ms")
        verify(notice.visible)

        const second = "The keyboard did not answer."
        shownAt = Date.now()
        root.showNotice(second)
        compare(text.text, second)
        compare(notice.opacity, 1)
        tryCompare(notice, "visible", false, 15000)
        verify(Date.now() - shownAt >= 5500, "gone after " + (Date.now() - shownAt) + " ms")
        compare(text.text, second)
    }
}
