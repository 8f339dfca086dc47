// The window, the profile files and the keyboard's memory agree after what a user does:
// the real utility under Xvfb, driven with real clicks (xdotool) against the virtual
// keyboard, whose memory and the files are checked afterwards. With
// VALDRIN_SCREENSHOT_DIR set, pictures of the connection state are kept there.

#include "hex.h"
#include "hid_thread.h"
#include "linkfixture.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "noticewatch.h"
#include "patience.h"
#include "runtimefolder.h"
#include "scenedriving.h"
#include "startup.h"
#include "viewfixture.h"
#include "virtualkeyboard.h"
#include "widget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using scene::click;
using scene::drawn;
using scene::matrixOf;
using scene::pairAt;

class KeyboardAgreementTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RuntimeFolder> runtime;
    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    int keyA = -1;

    QByteArray readAll(const QString &relative) const
    {
        QFile file(runtime->filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString profileFile(int slot) { return QStringLiteral("modules/setting/p%1.bin").arg(slot + 1); }

    // The stored pair of a matrix position in a profile file's key group, as its text
    // ("233, 48").
    QString storedPair(int slot, int position) const
    {
        const QByteArray text = readAll(profileFile(slot));
        const qsizetype group = text.indexOf("[keydefine0]\n");
        const QByteArray line = "\n" + QByteArray::number(position) + "=";
        const qsizetype at = group < 0 ? -1 : text.indexOf(line, group);
        const qsizetype end = at < 0 ? -1 : text.indexOf('\n', at + 1);
        return end < 0 ? QString() : QString::fromUtf8(text.mid(at + line.size(), end - at - line.size()));
    }

    // A's pair in a slot file set to `pair` (its factory pair is "4, 0").
    bool setStoredA(int slot, const QByteArray &pair) const
    {
        QByteArray text = readAll(profileFile(slot));
        const QByteArray line = "\n" + QByteArray::number(keyA) + "=4, 0\n";
        const qsizetype at = text.indexOf(line, text.indexOf("[keydefine0]\n"));
        if (at < 0)
            return false;
        text.replace(at, line.size(), "\n" + QByteArray::number(keyA) + "=" + pair + "\n");
        return runtime->write(profileFile(slot), text);
    }

    void setKeyboardA(int slot, uint8_t low, uint8_t high)
    {
        vkb::ProfileMemory memory = keyboard.profile(slot);
        memory.keyMatrix[size_t(2 * keyA)] = low;
        memory.keyMatrix[size_t(2 * keyA + 1)] = high;
        keyboard.setProfile(slot, memory);
    }

    static QString lightingHex(const vkb::Lighting &l)
    {
        const uint8_t bytes[] = {l.type, l.brightness, l.speed, l.direction, l.color, l.bl0, l.bl1};
        return hex(bytes, 7);
    }

    // The opening sequence run to its end: the profile menu is shown.
    static bool opened(Widget &w)
    {
        QQuickItem *menu = drawn(w, "pfItem");
        return menu && menu->isVisible() && w.view()->isEnabled()
            && qFuzzyCompare(menu->x(), 1000 - menu->width() - 8);
    }

    static int shownProfile(Widget &w) { return drawn(w, "pfItem")->property("currentIndex").toInt(); }

    static QString connectionShown(Widget &w) { return drawn(w, "connectionIndicator")->property("state").toString(); }

    // A row's context menu opened with a right click, and its entry chosen.
    static void chooseFromContextMenu(Widget &w, QQuickItem *row, const char *menuName, const QString &entry)
    {
        QVERIFY(click(row, QPointF(-1, -1), 3));
        QQuickItem *menu = drawn(w, menuName);
        QVERIFY(menu);
        QTRY_COMPARE(menu->opacity(), 1.0);
        QVERIFY(click(drawn(menu, entry)));
        QTRY_VERIFY(!menu->isVisible());
    }

    // A click on a bottom bar button, which holds the window busy until the keyboard has
    // done what it was sent (a moment, when it answers): waits until the hold has come
    // and gone and the window takes clicks again.
    static void clickBusy(Widget &w, const char *button)
    {
        QQuickItem *busy = drawn(w, "protectUIItem");
        QVERIFY(busy);
        QSignalSpy shownAndHidden(busy, &QQuickItem::visibleChanged);
        QVERIFY(click(drawn(w, button)));
        QTRY_VERIFY_WITH_TIMEOUT(shownAndHidden.size() >= 2 && !busy->isVisible() && w.view()->isEnabled(),
                                 kPatienceMs);
    }

    // A discovery pass, as the device monitor starts one after a plug-in or removal.
    static void discover(Widget &w) { QMetaObject::invokeMethod(&w, "checkDevice"); }

    static void picture(Widget &w, const QString &name)
    {
        const QString folder = qEnvironmentVariable("VALDRIN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.view()->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

private slots:
    void init()
    {
        keyboard.reset();
        runtime = std::make_unique<RuntimeFolder>();
        QVERIFY(runtime->isValid());
        keyA = matrixOf(QStringLiteral("A"));
        QVERIFY(keyA >= 0);
    }

    void cleanup() { runtime.reset(); }

    // RESET of the profile shown: the keyboard gets the factory keys too, not only its
    // lighting.
    void resetOfTheShownProfileReachesTheKeyboard()
    {
        QVERIFY(setStoredA(0, "233, 48")); // A is VOLUME UP, in the file and on the keyboard
        setKeyboardA(0, 0xE9, 0x30);
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QCOMPARE(int(keyboard.activeProfile()), 0);

        chooseFromContextMenu(w, drawn(w, "profileRow0"), "profileContextMenu", QStringLiteral("contextEntry2"));
        QTRY_COMPARE(readAll(profileFile(0)), readAll(QStringLiteral("modules/setting/pD.bin")));
        QTRY_COMPARE(pairAt(keyboard.profile(0).keyMatrix, keyA), QStringLiteral("04 00"));
        QTRY_VERIFY(!w.view()->isUnsent(0));
        QCOMPARE(lightingHex(keyboard.profile(0).lighting), lightingHex(vkb::VirtualKeyboard::factoryProfile().lighting));
        hooks->removeHooks();
    }

    // LOAD into a profile that is not shown: switching to it sends what was loaded, and
    // nothing read from the keyboard overwrites it.
    void loadIntoAnotherProfileReachesTheKeyboardWhenChosen()
    {
        QByteArray exported = readAll(profileFile(0));
        QVERIFY(exported.contains("\n" + QByteArray::number(keyA) + "=4, 0\n"));
        exported.replace("\n" + QByteArray::number(keyA) + "=4, 0\n", "\n" + QByteArray::number(keyA) + "=226, 48\n");
        const qsizetype record = exported.indexOf("ledType=");
        QVERIFY(record >= 0);
        exported.replace(record, exported.indexOf('\n', record) - record, "ledType=4, 40, 3, 1, 2, 224, 60");
        QVERIFY(runtime->write(QStringLiteral("exported.pf"), exported));

        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        const vkb::ProfileMemory thirdBefore = keyboard.profile(2);
        {
            DialogAnswers answers({DialogAnswers::choose(runtime->filePath(QStringLiteral("exported.pf")))});
            chooseFromContextMenu(w, drawn(w, "profileRow2"), "profileContextMenu", QStringLiteral("contextEntry0"));
            QTRY_VERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QTRY_COMPARE(readAll(profileFile(2)), exported);
        QVERIFY(w.view()->isUnsent(2));
        // Not sent while the keyboard is on another profile.
        QCOMPARE(pairAt(keyboard.profile(2).keyMatrix, keyA), pairAt(thirdBefore.keyMatrix, keyA));

        QVERIFY(click(drawn(w, "profileRow2")));
        QTRY_COMPARE(int(keyboard.activeProfile()), 2);
        QTRY_COMPARE(pairAt(keyboard.profile(2).keyMatrix, keyA), QStringLiteral("E2 30"));
        QTRY_COMPARE(lightingHex(keyboard.profile(2).lighting), QStringLiteral("04 28 03 01 02 E0 3C"));
        QTRY_VERIFY(!w.view()->isUnsent(2));
        QCOMPARE(readAll(profileFile(2)), exported); // the keyboard's old lighting did not come back
        QCOMPARE(w.view()->getKeydefine(keyA), (QVariantList{QStringLiteral("226"), QStringLiteral("48")}));
        hooks->removeHooks();
    }

    // The keyboard switched on its own keys (it says nothing): the window follows, and a
    // change applied in the window never lands in a keyboard profile whose file does not
    // record it.
    void switchOnTheKeyboardIsFollowed()
    {
        QVERIFY(setStoredA(2, "226, 48")); // P03 gives A MUTE; the keyboard has nothing there yet
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        NoticeWatch told(w.view());
        keyboard.setActiveProfile(2);
        QTRY_COMPARE_WITH_TIMEOUT(shownProfile(w), 2, kPatienceMs);
        QCOMPARE(int(w.view()->currentProfileIndex()), 2);
        QVERIFY(told.count() > 0);

        // Switched again, and ALL SAVE clicked at once: P03's keys either wait in its file
        // (the keyboard was found on P02 just before they were sent) or the window followed
        // first and P02's own went. Never P03's keys in the keyboard's P02.
        keyboard.setActiveProfile(1);
        QVERIFY(click(drawn(w, "totalApplyButton")));
        QTRY_COMPARE_WITH_TIMEOUT(shownProfile(w), 1, kPatienceMs);
        QTRY_VERIFY(w.view()->isEnabled());
        w.link().finishExchanges();
        QVERIFY(pairAt(keyboard.profile(1).keyMatrix, keyA) != QLatin1String("E2 30"));
        QCOMPARE(storedPair(1, keyA), QStringLiteral("4, 0"));
        QCOMPARE(storedPair(2, keyA), QStringLiteral("226, 48"));

        // Back on P03 from the window: it holds what its file says once sent.
        const bool waited = w.view()->isUnsent(2);
        QVERIFY(click(drawn(w, "profileRow2")));
        QTRY_COMPARE(int(keyboard.activeProfile()), 2);
        QTRY_VERIFY(!w.view()->isUnsent(2));
        if (waited)
            QTRY_COMPARE(pairAt(keyboard.profile(2).keyMatrix, keyA), QStringLiteral("E2 30"));
        hooks->removeHooks();
    }

    // Unplugged: the window says so, a change is kept and told once, and the keyboard
    // gets it when it is back. A write cut off half-way is sent again the same way.
    void changesWhileUnpluggedReachTheKeyboardWhenItIsBack()
    {
        QVERIFY(setStoredA(0, "233, 48"));
        setKeyboardA(0, 0xE9, 0x30);
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        picture(w, QStringLiteral("connection-connected"));

        keyboard.unplug();
        discover(w);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("notConnected"));
        NoticeWatch told(w.view());
        clickBusy(w, "totalResetButton");
        clickBusy(w, "totalApplyButton");
        QTRY_COMPARE(storedPair(0, keyA), QStringLiteral("4, 0"));
        QTRY_VERIFY(w.view()->isUnsent(0));
        QTRY_COMPARE(told.count(), 1);
        QVERIFY(told.texts().first().contains(QLatin1String("not connected")));
        QTRY_COMPARE(drawn(w, "notice")->property("text").toString(), told.texts().first());
        picture(w, QStringLiteral("connection-not-connected"));
        clickBusy(w, "totalApplyButton");
        QCOMPARE(told.count(), 1); // said once while the keyboard is away
        QCOMPARE(pairAt(keyboard.profile(0).keyMatrix, keyA), QStringLiteral("E9 30"));

        keyboard.plugIn();
        discover(w);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        QTRY_COMPARE(pairAt(keyboard.profile(0).keyMatrix, keyA), QStringLiteral("04 00"));
        QTRY_VERIFY(!w.view()->isUnsent(0));

        // Pulled out in the middle of an apply (at its matrix's data): marked, then sent.
        setKeyboardA(0, 0xFF, 0xFF);
        w.link().finishExchanges();
        keyboard.armFault(vkb::Fault::Unplug, 4);
        clickBusy(w, "totalApplyButton");
        QTRY_VERIFY(keyboard.faultFired());
        QTRY_VERIFY(w.view()->isUnsent(0));
        QTRY_VERIFY(connectionShown(w) != QLatin1String("connected"));
        keyboard.plugIn();
        discover(w);
        QTRY_COMPARE(pairAt(keyboard.profile(0).keyMatrix, keyA), QStringLiteral("04 00"));
        QTRY_VERIFY(!w.view()->isUnsent(0));
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        hooks->removeHooks();
    }

    // ALL SAVE is confirmed in the window once the keyboard has taken every write of it;
    // an apply whose write the keyboard refuses is not confirmed (the refusal is told,
    // and the profile is sent again).
    void anApplyIsConfirmedOnlyWhenTaken()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        const QString confirmation = QStringLiteral("Saved in P01 and taken by the keyboard.");
        NoticeWatch told(w.view());
        clickBusy(w, "totalApplyButton");
        QTRY_VERIFY(told.texts().contains(confirmation));
        QTRY_COMPARE(drawn(w, "notice")->property("text").toString(), confirmation);

        told.clear();
        w.link().finishExchanges();
        keyboard.rejectNext(vkb::ReportKind::DataWrite); // the apply's first data report
        QVERIFY(click(drawn(w, "totalApplyButton")));
        // The refused write is told and the whole profile goes again; when it is there,
        // the apply itself has long ended.
        QTRY_VERIFY_WITH_TIMEOUT(told.texts().contains(QStringLiteral("P01 is on the keyboard.")), kPatienceMs);
        QVERIFY2(told.texts().first().startsWith(QLatin1String("The keyboard did not take")),
                 qPrintable(told.texts().first()));
        QVERIFY(!told.texts().contains(confirmation));
        hooks->removeHooks();
    }

    // The command interface could not be opened for a moment (a node busy): the window
    // says so, looks for the keyboard again by itself, and what it shows and writes is
    // the profile the keyboard is on.
    void aFailedOpenDoesNotLoseTheKeyboard()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        QCOMPARE(int(keyboard.activeProfile()), 0);
        QSignalSpy states(w.view(), &myQQuickView::connectionStateChanged);

        keyboard.failNextOpen();
        QVERIFY(click(drawn(w, "profileRow1"))); // the switch meets the failing open
        QTRY_VERIFY(states.contains(QVariantList{int(myQQuickView::NotConnected)}));
        QTRY_COMPARE_WITH_TIMEOUT(connectionShown(w), QStringLiteral("connected"), kPatienceMs);
        QTRY_COMPARE(shownProfile(w), int(keyboard.activeProfile()));

        // The keyboard's own lighting change lands in the file of the profile it is on.
        const int onKeyboard = int(keyboard.activeProfile());
        const QByteArray otherBefore = readAll(profileFile(1 - onKeyboard));
        QCOMPARE(keyboard.changeLightingOnKeyboard({4, 40, 3, 1, 2, 224, 60}), 1);
        QTRY_VERIFY(readAll(profileFile(onKeyboard)).contains("ledType=4, 40, 3, 1, 2, 224, 60\n"));
        QCOMPARE(readAll(profileFile(1 - onKeyboard)), otherBefore);

        // And a click reaches it again.
        QVERIFY(click(drawn(w, "profileRow2")));
        QTRY_COMPARE(int(keyboard.activeProfile()), 2);
        QTRY_COMPARE(shownProfile(w), 2);
        hooks->removeHooks();
    }

    // A profile chosen while the keyboard still works on an apply (it stopped answering
    // in the middle): the apply reaches the profile it was made for, whole, and the switch
    // follows it; nothing of the apply lands in the profile chosen.
    void aSwitchWaitsForTheApplyBeforeIt()
    {
        vkb::ProfileMemory second = keyboard.profile(1);
        second.lighting = {0x0B, 60, 1, 1, 7, 0x01, 0x06};
        second.sevenColors.fill(0x11);
        keyboard.setProfile(1, second);
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        w.view()->rootObject()->setProperty("protectLimitMs", 1000); // the keyboard will not answer
        QVERIFY(click(drawn(w, "fnButton2")));
        QTRY_VERIFY(drawn(w, "pageColor") && drawn(w, "pageColor")->isVisible());
        QQuickItem *page = drawn(w, "pageColor");
        QVERIFY(scene::chooseRow(drawn(page, QStringLiteral("firstList")), 0));
        QVERIFY(scene::chooseRow(drawn(page, QStringLiteral("paintList")), 1)); // USER DEFINE 2
        QTRY_COMPARE(page->property("effectIndex").toInt(), 0x34);

        // Right after the window's regular look at the keyboard's profile, so that none
        // comes between: the apply's profile read and its first command cross, then the
        // keyboard holds every feature report.
        QSignalSpy looks(&w.link(), &Hid_Thread::currentProfileRead);
        QVERIFY(looks.wait(kPatienceMs));
        QTRY_VERIFY(w.link().isIdle());
        keyboard.clearReports();
        keyboard.armFault(vkb::Fault::StallFeatures, 4); // 30H's data report: the next command stalls
        QVERIFY(click(drawn(page, QStringLiteral("applyButton"))));
        QTRY_VERIFY(keyboard.faultFired());
        QTRY_VERIFY(!w.view()->isEnabled());
        QTRY_VERIFY(w.view()->isEnabled()); // held no longer than its limit
        QVERIFY(w.view()->keyboardBusy());

        QVERIFY(click(drawn(w, "profileRow1")));
        QTRY_COMPARE(shownProfile(w), 1);
        QCOMPARE(int(keyboard.activeProfile()), 0); // still behind the apply
        keyboard.setFeaturesStalled(false);
        QTRY_COMPARE(int(keyboard.activeProfile()), 1);
        w.link().finishExchanges();

        const QStringList codes = commandCodes();
        const qsizetype switched = codes.indexOf(QStringLiteral("21"));
        QVERIFY2(switched > 0, qPrintable(codes.join(' ')));
        const QStringList apply = codes.mid(0, switched);
        QVERIFY2(apply.startsWith(QStringLiteral("A1")) && apply.contains(QStringLiteral("30"))
                     && apply.contains(QStringLiteral("12")) && apply.endsWith(QStringLiteral("08")),
                 qPrintable(codes.join(' ')));
        for (const char *code : {"30", "12", "08"})
            QVERIFY2(!codes.mid(switched).contains(QLatin1String(code)), qPrintable(codes.join(' ')));
        QCOMPARE(int(keyboard.profile(0).lighting.type), 0x34);
        QCOMPARE(lightingHex(keyboard.profile(1).lighting), lightingHex(second.lighting));
        QCOMPARE(hex(keyboard.profile(1).sevenColors.data(), 64), hex(second.sevenColors.data(), 64));
        QCOMPARE(keyboard.profile(1).pictures, second.pictures);
        QTRY_COMPARE(connectionShown(w), QStringLiteral("connected"));
        hooks->removeHooks();
    }

    // LOAD of a macro file into another macro: the macro keeps its own keyboard slot and
    // is sent there; the slot of the macro it was exported from is left alone.
    void macroLoadKeepsTheMacrosSlot()
    {
        const QByteArray first = "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=A    [Down]\n1=A      [Up]\n";
        QVERIFY(runtime->write(QStringLiteral("modules/macro/Macro. 001.bin"), first));
        QVERIFY(runtime->write(QStringLiteral("first.mc"), first));
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QVERIFY(click(drawn(w, "fnButton1")));
        QQuickItem *files = nullptr;
        QTRY_VERIFY((files = drawn(w, "macroFileList")) && files->isVisible());
        // The page has slid in: its rows are where they are drawn.
        QObject *slide = w.view()->rootObject()->findChild<QObject *>(QStringLiteral("pa_X"));
        QVERIFY(slide);
        QTRY_VERIFY(!slide->property("running").toBool());
        QTRY_COMPARE(drawn(w, "pageArea")->property("contentX").toDouble(), 0.0);
        QTRY_VERIFY(drawn(files, QStringLiteral("row3")));
        const QByteArray slotZeroBefore = QByteArray(reinterpret_cast<const char *>(keyboard.macro(0).data()), 128);
        {
            DialogAnswers answers({DialogAnswers::choose(runtime->filePath(QStringLiteral("first.mc")))});
            chooseFromContextMenu(w, drawn(files, QStringLiteral("row3")), "macroContextMenu", QStringLiteral("macroEntry0"));
            QTRY_VERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QTRY_COMPARE(hex(keyboard.macro(3).data(), 10), QStringLiteral("00 01 01 04 81 04 00 00 00 00"));
        const QByteArray fourth = readAll(QStringLiteral("modules/macro/Macro. 004.bin"));
        QVERIFY2(fourth.contains("index=3\n") && fourth.contains("0=A    [Down]"), fourth);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(keyboard.macro(0).data()), 128), slotZeroBefore);
        hooks->removeHooks();
    }

    // The keyboard's lighting keys held: a burst of reports ends with its last state on
    // both lighting pages and in the profile's file, the pages read again far fewer times
    // than reports came; a report of what is shown reads nothing again.
    void lightingBurstEndsShownAndKept()
    {
        Widget w;
        const auto hooks = startUtility(w);
        QTRY_VERIFY_WITH_TIMEOUT(opened(w), kPatienceMs);
        QVERIFY(click(drawn(w, "fnButton3")));
        QTRY_VERIFY(drawn(w, "pageBackLighting"));
        QVERIFY(click(drawn(w, "fnButton2")));
        QTRY_VERIFY(drawn(w, "pageColor"));
        QQuickItem *colourPage = drawn(w, "pageColor");
        QQuickItem *backlightPage = drawn(w, "pageBackLighting");
        QSignalSpy colourReloads(drawn(w, "colourPage"), SIGNAL(reloadRequested()));
        QSignalSpy backlightReloads(drawn(w, "backlightPage"), SIGNAL(reloadRequested()));
        // Neighbours differ in the effect (colour page) and the backlight's effect and
        // brightness (backlight page). No state of the burst comes twice (the periods 11,
        // 7, 8 and 4 meet only after 616 reports): the last one shown is the last one sent,
        // not an earlier report of the same state while the listener still catches up.
        const auto state = [](int i) {
            return vkb::Lighting{uint8_t(i % 11), 3, 2, 0, uint8_t(i % 7), uint8_t(((i % 8) << 5) | (i % 4)), 0x0A};
        };
        const auto shownEverywhere = [&](const vkb::Lighting &l) {
            const QString line = QStringLiteral("ledType=%1, %2, %3, %4, %5, %6, %7\n")
                                     .arg(l.type).arg(l.brightness).arg(l.speed).arg(l.direction)
                                     .arg(l.color).arg(l.bl0).arg(l.bl1);
            return colourPage->property("effectIndex").toInt() == l.type
                && backlightPage->property("brightnessPosition").toInt() == l.bl0 >> 5
                && backlightPage->property("effect").toInt() == (l.bl0 & 0x1F)
                && readAll(profileFile(0)).contains(line.toLatin1());
        };

        constexpr int kReports = 400;
        for (int i = 1; i <= kReports; ++i) {
            QCOMPARE(keyboard.changeLightingOnKeyboard(state(i)), 1);
            if (i % 4 == 0)
                QTest::qWait(1); // spread over a while, as held keys send them
        }
        QTRY_VERIFY_WITH_TIMEOUT(shownEverywhere(state(kReports)), kPatienceMs);
        QVERIFY2(colourReloads.size() >= 1 && colourReloads.size() <= kReports / 10,
                 qPrintable(QString::number(colourReloads.size())));
        QVERIFY2(backlightReloads.size() >= 1 && backlightReloads.size() <= kReports / 10,
                 qPrintable(QString::number(backlightReloads.size())));

        // The same state over a while, then a new one: read again once, for the new one.
        const qsizetype before = colourReloads.size();
        for (int i = 0; i < 50; ++i) {
            keyboard.changeLightingOnKeyboard(state(kReports));
            QTest::qWait(3);
        }
        keyboard.changeLightingOnKeyboard(state(kReports + 1));
        QTRY_VERIFY(shownEverywhere(state(kReports + 1)));
        QCOMPARE(colourReloads.size(), before + 1);
        hooks->removeHooks();
    }
};

QTEST_MAIN(KeyboardAgreementTest)
#include "tst_keyboardagreement.moc"
