// The view's slots as the scene calls them: the keyboard's simple settings against the
// virtual keyboard, the synchronisation after discovery, the configuration and profile
// files with the real file dialogs, the skins and the languages. Each case runs in a
// private copy of the run-time folder with its own definition files.

#include "configurationlist.h"
#include "damagedfile.h"
#include "fifowatchdog.h"
#include "filepermissionsheld.h"
#include "filesizelimit.h"
#include "hex.h"
#include "hid_thread.h"
#include "linkfixture.h"
#include "myqquickview.h"
#include "noticewatch.h"
#include "patience.h"
#include "replacementwatch.h"
#include "settingfiles.h"
#include "viewfixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QQmlEngine>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QtTest>

#include <sys/stat.h>

using vkb::ReportKind;

namespace {
QString firstBytesOfLastCommand(int count)
{
    const auto sent = reportsOf(ReportKind::FeatureSet);
    return sent.empty() ? QString() : hex(sent.back().bytes.data(), count);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class ViewSlotsTest : public QObject
{
    Q_OBJECT

    vkb::VirtualKeyboard &keyboard = vkb::VirtualKeyboard::instance();
    std::unique_ptr<ViewFixture> fixture;
    RuntimeFolder *runtime = nullptr;
    Hid_Thread *hid = nullptr;

    std::unique_ptr<myQQuickView> makeView(const QByteArray &hwDef) { return fixture->makeView(hwDef); }

    // LOAD of chosen.pf (the user picks it in the dialog) or RESET of slot `slot`.
    void replaceSlot(myQQuickView &view, bool load, int slot)
    {
        if (!load) {
            view.resetProfile(slot);
            return;
        }
        DialogAnswers answers({DialogAnswers::choose(runtime->filePath(QStringLiteral("chosen.pf")))});
        view.loadProfile(slot);
        QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<ViewFixture>();
        QVERIFY(fixture->isValid());
        runtime = &fixture->runtime;
        hid = &fixture->hid;
    }

    void cleanup() { fixture.reset(); }

    void simpleSettingsReachTheKeyboard()
    {
        auto view = makeView("[common]\nmaxProfile=4\n");
        keyboard.setFirmwareVersion(0x0A03);
        QCOMPARE(view->ui_80H_GetFWVersion(), QStringLiteral("0A.03"));
        keyboard.setFirmwareVersion(0);
        QCOMPARE(view->ui_80H_GetFWVersion(), QStringLiteral("unknown"));

        view->ui_21H_SetCurrentProfile(258);
        hid->finishExchanges();
        QCOMPARE(int(view->currentProfileIndex()), 2);
        QCOMPARE(view->ui_A1H_GetCurrentProfile(), QVariant(2));
        QCOMPARE(firstBytesOfLastCommand(9), QStringLiteral("00 21 02 00 00 00 55 AA 00"));
        QCOMPARE(int(keyboard.activeProfile()), 2);

        // The game mode is option byte 1; bytes 2 and 3 go back as the keyboard had them.
        hid->hid_02H_SetKeyboardoption(0, 7, 9);
        view->ui_02H_SetKeyboardMode(1);
        hid->finishExchanges();
        QCOMPARE(keyboard.options(), (std::array<uint8_t, 3>{1, 7, 9}));
        QCOMPARE(view->ui_82H_GetKeyboardMode(), QVariant(1));
        // Without the keyboard's option bytes nothing is sent: guessed bytes 2 and 3 would
        // overwrite its own.
        keyboard.rejectNext(vkb::ReportKind::FeatureGet);
        keyboard.clearReports();
        view->ui_02H_SetKeyboardMode(0);
        hid->finishExchanges();
        QCOMPARE(commandCodes(), QStringList{"82"});
        QCOMPARE(keyboard.options(), (std::array<uint8_t, 3>{1, 7, 9}));

        view->ui_04H_SetButtonSensitivity(5);
        hid->finishExchanges();
        QCOMPARE(int(keyboard.sensitivity()), 5);
        QCOMPARE(view->ui_84H_GetButtonSensitivity(), QVariant(5));
        view->ui_13H_SetRecoveryData();
        hid->finishExchanges();
        QVERIFY(keyboard.recoveryRequested());
        QCOMPARE(view->ui_81H_GetReportRate(), QVariant(0));
    }

    // A change made while the keyboard holds its feature reports is kept for later, and
    // the user is told the keyboard does not answer (it is there, not unplugged).
    void aChangeForAStuckKeyboardIsToldAsNotAnswering()
    {
        auto view = makeView("[common]\nmaxProfile=3\n");
        keyboard.setFeaturesStalled(true);
        NoticeWatch told(view.get());
        view->ui_08H_SetLEDType(4, 40, 3, 1, 2, 224, 60);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.texts().first(),
                 QStringLiteral("The keyboard does not answer: the change is kept and will be sent when it answers again on P01."));
        QVERIFY(view->isUnsent(0));
        keyboard.setFeaturesStalled(false);
        hid->finishExchanges();
    }

    void readsOfAnAbsentKeyboardGiveZero()
    {
        auto view = makeView("[common]\nmaxProfile=4\n");
        view->ui_21H_SetCurrentProfile(3);
        keyboard.unplug();
        hid->setDeviceList({virtualKeyboardEntry()}); // as discovery left it before the removal
        QCOMPARE(view->ui_80H_GetFWVersion(), QStringLiteral("unknown"));
        QCOMPARE(view->ui_82H_GetKeyboardMode(), QVariant(0));
        QCOMPARE(view->ui_84H_GetButtonSensitivity(), QVariant(0));
        QCOMPARE(view->ui_8C8DH_GetKeyMatrix(), QVariantList()); // no matrix of zeros as if read
        view->ui_02H_SetKeyboardMode(1); // sends nothing and changes nothing
        view->ui_21H_SetCurrentProfile(1);
        QCOMPARE(view->ui_A1H_GetCurrentProfile(), QVariant(1)); // the view's state changes all the same
    }

    void reportRateIsKeptOnlyForDeviceOne()
    {
        auto view = makeView("[common]\nmaxProfile=2\n");
        view->ui_21H_SetCurrentProfile(1);
        hid->finishExchanges();
        keyboard.clearReports();
        view->ui_01H_SetReportRate(3);
        QVERIFY(!readAll(runtime->filePath(QStringLiteral("modules/setting/p2.bin"))).contains("reportRate"));
        hid->swichCurDevice(1);
        view->ui_01H_SetReportRate(3);
        QVERIFY(readAll(runtime->filePath(QStringLiteral("modules/setting/p2.bin"))).contains("reportRate_T6=3"));
        hid->finishExchanges();
        QVERIFY(commandCodes().isEmpty()); // the rate is stored, never sent
    }

    void syncReadsTheKeyboardAndBuildsTheKeyCodeMap()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/setting/KeyCodeDef.bin"),
                               "[common]\nusbStr=N1, N2, N3\nusbCode=4, 5\n"));
        QVERIFY(runtime->write(QStringLiteral("modules/setting/p4.bin"), "[keydefine1]\n3=4, 0\n[keydefine0]\n3=5, 0\n"));
        auto view = makeView("[common]\nkbLayoutType=1\nmaxProfile=4\n");
        view->ui_21H_SetCurrentProfile(3);
        QCOMPARE(view->ui_80H_GetHWMode(), QVariant(1));
        QCOMPARE(view->getKeydefine(3), (QVariantList{"4", "0"}));
        QVERIFY(view->keyCodes().isEmpty());
        hid->finishExchanges(); // the 21H above reaches the keyboard before it changes profile
        keyboard.setActiveProfile(1);
        keyboard.clearReports();

        QSignalSpy changed(view.get(), &myQQuickView::currentProfileChanged);
        view->syncFW();
        QCOMPARE(commandCodes(), (QStringList{"80", "A1"}));
        QCOMPARE(view->ui_80H_GetHWMode(), QVariant(0));
        QCOMPARE(view->ui_A1H_GetCurrentProfile(), QVariant(1));
        QCOMPARE(changed.count(), 1); // the scene's menu and pages follow it
        QCOMPARE(changed.at(0).at(0), QVariant(1));
        QCOMPARE(view->keyCodes(), (QMap<QString, quint8>{{"N1", 4}, {"N2", 5}}));

        // An answer that names no slot keeps the index, and so does a read that fails (a
        // refused answer, an absent keyboard): later writes must not land in another
        // profile's file.
        view->ui_21H_SetCurrentProfile(3);
        QCOMPARE(view->getKeydefine(3), (QVariantList{"5", "0"}));
        hid->finishExchanges();
        keyboard.setActiveProfile(4);
        view->syncFW();
        QCOMPARE(view->ui_A1H_GetCurrentProfile(), QVariant(3));
        keyboard.setActiveProfile(1);
        keyboard.rejectNext(vkb::ReportKind::FeatureGet, 2); // the answer to A1H, after 80H's
        view->syncFW();
        QCOMPARE(view->ui_A1H_GetCurrentProfile(), QVariant(3));
        keyboard.unplug();
        view->syncFW();
        QCOMPARE(view->ui_A1H_GetCurrentProfile(), QVariant(3));
        QCOMPARE(changed.count(), 2); // to 1 from the keyboard, to 3 by the choice above
        QCOMPARE(view->keyCodes().size(), 2);
    }

    void sizingAndSkins()
    {
        auto view = makeView("[common]\nmaxProfile=25\nmaxMacro=300\n");
        QCOMPARE(int(view->getMaxProfile()), 10);
        QCOMPARE(view->stores().profileCount(), 10);
        QCOMPARE(int(view->sizing().maxMacro), 255);

        const QString img = runtime->filePath(QStringLiteral("modules/img"));
        QVERIFY(QDir(img).removeRecursively());
        QVERIFY(!view->getIsSkinShow()); // no folder at all
        QVERIFY(QDir().mkpath(img + QStringLiteral("/skin1")));
        QVERIFY(runtime->write(QStringLiteral("modules/img/logo.png"), "x"));
        QVERIFY(runtime->write(QStringLiteral("modules/img/skin9"), "a plain file"));
        QVERIFY(!view->getIsSkinShow());
        QVERIFY(QDir().mkpath(img + QStringLiteral("/skin2")));
        QVERIFY(view->getIsSkinShow());
    }

    void configurationListThroughTheView()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/setting/apConfig.bin"), "[common]\nname=Kept\n"));
        QVERIFY(runtime->write(QStringLiteral("modules/setting/apConfigD.bin"), "[common]\ntotal=2\n0=1\n1=2\n"));
        auto view = makeView("[common]\nmaxProfile=1\n");
        QVERIFY(view->loadApConfig().isEmpty());
        QVERIFY(runtime->write(QStringLiteral("picture.png"), "png"));
        QVariantList entries;
        for (int i = 0; i < 32; ++i)
            entries.append(i == 0 ? 1 : i * 3);
        entries[kBackgroundPictureEntry] = QStringLiteral("file:") + runtime->filePath(QStringLiteral("picture.png"));
        view->saveApConfig(entries);
        QCOMPARE(view->loadApConfig(), entries);
        // On disk at once, next to the keys the program never writes.
        const QByteArray onDisk = readAll(runtime->filePath(QStringLiteral("modules/setting/apConfig.bin")));
        QVERIFY(onDisk.contains("total=32") && onDisk.contains("31=93") && onDisk.contains("name=Kept"));

        view->resetApconfig();
        QCOMPARE(view->loadApConfig(), (QVariantList{"1", "2"}));
    }

    // The scene shows the background picture as soon as it reads the list: only a regular
    // local file is handed over, anything else reads as no picture.
    void backgroundPictureIsOnlyARegularLocalFile_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("kept");
        QTest::newRow("file address") << QStringLiteral("file:%1/picture.png") << true;
        QTest::newRow("plain path") << QStringLiteral("%1/picture.png") << true;
        QTest::newRow("web address") << QStringLiteral("http://127.0.0.1:9/picture.png") << false;
        QTest::newRow("FIFO") << QStringLiteral("file:%1/fifo.png") << false;
        QTest::newRow("device") << QStringLiteral("file:/dev/zero") << false;
        QTest::newRow("missing") << QStringLiteral("file:%1/gone.png") << false;
    }

    void backgroundPictureIsOnlyARegularLocalFile()
    {
        QFETCH(QString, entry);
        QFETCH(bool, kept);
        QVERIFY(runtime->write(QStringLiteral("picture.png"), "png"));
        QCOMPARE(::mkfifo(QFile::encodeName(runtime->filePath(QStringLiteral("fifo.png"))).constData(), 0600), 0);
        entry = entry.contains(QLatin1String("%1")) ? entry.arg(runtime->path()) : entry;
        QVERIFY(runtime->write(QStringLiteral("modules/setting/apConfig.bin"),
                               "[common]\ntotal=8\n5=true\n6=" + entry.toUtf8() + "\n7=1\n"));
        auto view = makeView("[common]\nmaxProfile=1\n");
        const QVariantList list = view->loadApConfig();
        QCOMPARE(list.size(), 8);
        QCOMPARE(list[kBackgroundPictureEntry].toString(), kept ? entry : QString());
        QCOMPARE(list[7].toString(), QStringLiteral("1"));
    }

    void profilesImportExportAndReset()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/setting/pD.bin"), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        for (int slot = 1; slot <= 3; ++slot)
            QVERIFY(runtime->write(QStringLiteral("modules/setting/p%1.bin").arg(slot),
                                   QStringLiteral("[keydefine0]\n5=%1, 0\n").arg(slot).toUtf8()));
        QVERIFY(runtime->write(QStringLiteral("chosen.pf"), "[keydefine0]\n5=53, 64\n"));
        QVERIFY(runtime->write(QStringLiteral("export.pf"), "an older export"));
        auto view = makeView("[common]\nmaxProfile=3\n");
        view->ui_21H_SetCurrentProfile(1);

        {   // Import into slot 1, the shown one: the page reads the imported pairs.
            DialogAnswers answers({DialogAnswers::choose(runtime->filePath(QStringLiteral("chosen.pf")))});
            view->loadProfile(1);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(view->getKeydefine(5), (QVariantList{"53", "64"}));
        QCOMPARE(view->stores().profileCount(), 3);
        QCOMPARE(view->stores().profile(0)->value(QStringLiteral("keydefine0/5")).toStringList().value(0), "1");
        QCOMPARE(view->stores().profile(2)->value(QStringLiteral("keydefine0/5")).toStringList().value(0), "3");

        {   // Export slot 0 over an existing file: the dialog asks, the user agrees.
            DialogAnswers answers({DialogAnswers::choose(runtime->filePath(QStringLiteral("export.pf"))),
                                   [](QWidget *w) {
                                       auto *box = qobject_cast<QMessageBox *>(w);
                                       QVERIFY(box);
                                       box->button(QMessageBox::Yes)->click();
                                   }});
            view->saveProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(readAll(runtime->filePath(QStringLiteral("export.pf"))),
                 readAll(runtime->filePath(QStringLiteral("modules/setting/p1.bin"))));

        {   // A name typed without ".pf" gets it: the LOAD dialog's filter shows the file.
            // The window confirms where it went.
            NoticeWatch told(view.get());
            DialogAnswers answers({DialogAnswers::choose(runtime->filePath(QStringLiteral("typed")))});
            view->saveProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.texts().first(),
                     QStringLiteral("P01 exported to %1.").arg(runtime->filePath(QStringLiteral("typed.pf"))));
        }
        QVERIFY(!QFile::exists(runtime->filePath(QStringLiteral("typed"))));
        QCOMPARE(readAll(runtime->filePath(QStringLiteral("typed.pf"))),
                 readAll(runtime->filePath(QStringLiteral("modules/setting/p1.bin"))));

        {   // A FIFO is not read (it would block the window): the user is told why.
            const QString fifo = runtime->filePath(QStringLiteral("pipe.pf"));
            QVERIFY(mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
            NoticeWatch told(view.get());
            DialogAnswers answers({DialogAnswers::choose(fifo)});
            view->loadProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.first().title, QStringLiteral("Cannot import"));
            QCOMPARE(told.texts(), QStringList{QStringLiteral("This file cannot be imported: it is not a regular file.\n") + fifo});
        }

        {   // A cancelled dialog changes nothing.
            DialogAnswers answers({DialogAnswers::cancel()});
            view->loadProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(view->stores().profile(0)->value(QStringLiteral("keydefine0/5")).toStringList().value(0), "1");

        view->resetProfile(1);
        QVERIFY(view->getKeydefine(5).isEmpty());
        QCOMPARE(readAll(runtime->filePath(QStringLiteral("modules/setting/p2.bin"))),
                 readAll(runtime->filePath(QStringLiteral("modules/setting/pD.bin"))));
        QCOMPARE(view->loadDefaultProfile(QStringLiteral("color/ledType")).toStringList().size(), 7);
        QVERIFY(!view->loadDefaultProfile(QStringLiteral("color/color")).isValid());
        QCOMPARE(int(view->currentProfileIndex()), 1);
    }

    // Loading or resetting the shown profile replaces its file; the keyboard then shows
    // what the new file holds (colours, the active picture, the record). Another slot's
    // file changes nothing on the keyboard.
    void replacingTheShownProfileSendsItsLighting_data()
    {
        QTest::addColumn<bool>("load"); // else reset
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QString>("record");
        // The keyboard is asked for its profile, then gets the whole profile: key matrix,
        // combination keys, colours, the five pictures, the record.
        const QString whole = QStringLiteral("A1 0C 0D 1C 1D 30") + QStringLiteral(" 12").repeated(20) + QStringLiteral(" 08");
        QTest::newRow("load shown, picture effect") << true << 1 << whole << "35 05 02 01 03 E0 3C";
        QTest::newRow("reset shown") << false << 1 << whole << "02 3C 02 00 07 E0 3C";
        QTest::newRow("load other") << true << 0 << "" << "";
        QTest::newRow("reset other") << false << 2 << "" << "";
    }
    void replacingTheShownProfileSendsItsLighting()
    {
        QFETCH(bool, load);
        QFETCH(int, slot);
        QFETCH(QString, commands);
        QFETCH(QString, record);
        QVERIFY(runtime->write(QStringLiteral("modules/setting/pD.bin"),
                               "[color]\nledType=2, 60, 2, 0, 7, 224, 60\n"
                               "color=252, 0, 0, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255\n"));
        QStringList picture;
        for (int i = 0; i < 512; ++i)
            picture << QString::number(i % 4 == 0 ? 0x10 : 200);
        QVERIFY(runtime->write(QStringLiteral("chosen.pf"),
                               "[color]\nledType=53, 5, 2, 1, 3, 224, 60\n"
                               "color=252, 0, 0, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255\n"
                               "[userPicture]\n2=" + picture.join(QStringLiteral(", ")).toUtf8() + "\n"));
        auto view = makeView("[common]\nmaxProfile=3\n");
        view->ui_21H_SetCurrentProfile(1);
        hid->finishExchanges();
        const vkb::ProfileMemory before = keyboard.profile(1);
        keyboard.clearReports();

        replaceSlot(*view, load, slot);
        hid->finishExchanges();
        QCOMPARE(commandCodes().join(QLatin1Char(' ')), commands);
        const vkb::ProfileMemory after = keyboard.profile(1);
        if (record.isEmpty()) {
            QVERIFY(after.lighting == before.lighting);
            return;
        }
        const vkb::Lighting &l = after.lighting;
        const uint8_t sent[] = {l.type, l.brightness, l.speed, l.direction, l.color, l.bl0, l.bl1};
        QCOMPARE(hex(sent, 7), record);
        QCOMPARE(hex(after.sevenColors.data(), 21),
                 QStringLiteral("3F 00 00 02 03 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 3F"));
        if (load) { // picture 3, position 5: the attribute, then red, green, blue at a quarter
            const auto &p = after.pictures[2];
            const uint8_t position5[] = {p[5], p[128 + 5], p[256 + 5], p[384 + 5]};
            QCOMPARE(hex(position5, 4), QStringLiteral("10 32 32 32"));
        }
    }

    // A save dialog suggests the profile's or macro's name with its suffix; each kind of
    // dialog starts where a file of its kind was last chosen (kept in the configuration,
    // so a later run starts there too), and the picture dialog offers every format read.
    void fileDialogsSuggestNamesAndRememberFolders()
    {
        auto view = makeView("[common]\nmaxProfile=2\nmaxMacro=17\n");
        QVERIFY(QDir(runtime->path()).mkpath(QStringLiteral("exports")));
        const QString exports = runtime->filePath(QStringLiteral("exports"));
        QString startedIn;
        QString suggested;
        QStringList filters;
        const auto look = [&](const DialogAnswers::Answer &then) {
            return [&, then](QWidget *w) {
                auto *dialog = qobject_cast<QFileDialog *>(w);
                QVERIFY(dialog);
                startedIn = dialog->directory().absolutePath();
                suggested = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
                filters = dialog->nameFilters();
                then(w);
            };
        };
        {
            DialogAnswers answers({look(DialogAnswers::choose(exports + QStringLiteral("/mine.pf")))});
            view->saveProfile(1);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(suggested, QStringLiteral("P02.pf"));
        QVERIFY(startedIn != exports);
        {
            DialogAnswers answers({look(DialogAnswers::cancel())});
            view->loadProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(startedIn, exports);

        const QString macro = view->createMacroIni().toString();
        {
            DialogAnswers answers({look(DialogAnswers::cancel())});
            view->saveMacroIniToFile(macro);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(suggested, macro + QStringLiteral(".mc"));
        QVERIFY(startedIn != exports); // macros keep their own folder

        {
            DialogAnswers answers({look(DialogAnswers::cancel())});
            view->getCustomFilePath();
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        const QString offered = filters.join(QLatin1Char(' '));
        for (const char *format : {"*.png", "*.jpg", "*.jpeg", "*.bmp"})
            QVERIFY2(offered.contains(QLatin1String(format)), qPrintable(offered));

        auto later = makeView("[common]\nmaxProfile=2\nmaxMacro=17\n");
        {
            DialogAnswers answers({look(DialogAnswers::cancel())});
            later->loadProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(startedIn, exports);
    }

    // The undo of a load or reset puts the slot's former content back (values the file
    // held and values not yet on disk alike) and sends it as the load did: the whole
    // profile when it is the keyboard's current one, nothing otherwise. One level only.
    void undoPutsTheReplacedProfileBack_data()
    {
        QTest::addColumn<bool>("load"); // else reset
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("commands");
        // The kept content has no colours: no 30H.
        const QString whole = QStringLiteral("A1 0C 0D 1C 1D") + QStringLiteral(" 12").repeated(20) + QStringLiteral(" 08");
        QTest::newRow("load shown") << true << 1 << whole;
        QTest::newRow("reset shown") << false << 1 << whole;
        QTest::newRow("reset other") << false << 2 << "";
    }
    void undoPutsTheReplacedProfileBack()
    {
        QFETCH(bool, load);
        QFETCH(int, slot);
        QFETCH(QString, commands);
        QVERIFY(runtime->write(QStringLiteral("modules/setting/pD.bin"), "[color]\nledType=2, 60, 2, 0, 7, 224, 60\n"));
        QVERIFY(runtime->write(QStringLiteral("chosen.pf"), "[color]\nledType=53, 5, 2, 1, 3, 224, 60\n"));
        const QByteArray own = "[color]\nledType=4, 30, 1, 0, 2, 224, 60\n";
        for (const char *name : {"modules/setting/p2.bin", "modules/setting/p3.bin"})
            QVERIFY(runtime->write(QLatin1String(name), own));
        auto view = makeView("[common]\nmaxProfile=3\n");
        view->ui_21H_SetCurrentProfile(1);
        QVERIFY(!view->undoProfileReplacement(slot)); // nothing replaced yet
        view->stores().profile(slot)->setValue(QStringLiteral("keydefine0/5"), QVariantList{7, 0}); // not on disk
        replaceSlot(*view, load, slot);
        QVERIFY(!view->stores().profile(slot)->value(QStringLiteral("keydefine0/5")).isValid());
        // The shown profile's file is on the keyboard once its whole send has ended;
        // another's waits, marked, until it is the keyboard's profile.
        QTRY_VERIFY(view->isUnsent(slot) == commands.isEmpty());
        hid->finishExchanges();
        keyboard.clearReports();

        QVERIFY(view->undoProfileReplacement(slot));
        QTRY_VERIFY(view->isUnsent(slot) == commands.isEmpty());
        hid->finishExchanges();
        QCOMPARE(commandCodes().join(QLatin1Char(' ')), commands);
        const QString file = runtime->filePath(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1));
        const QSettings back(file, QSettings::IniFormat);
        QCOMPARE(back.value(QStringLiteral("color/ledType")).toStringList().join(QLatin1Char(',')),
                 QStringLiteral("4, 30, 1, 0, 2, 224, 60").remove(QLatin1Char(' ')));
        QCOMPARE(back.value(QStringLiteral("keydefine0/5")).toStringList(), (QStringList{"7", "0"}));
        QCOMPARE(view->stores().profile(slot)->value(QStringLiteral("keydefine0/5")).toStringList(), (QStringList{"7", "0"}));
        if (!commands.isEmpty()) {
            const vkb::Lighting &l = keyboard.profile(1).lighting;
            const uint8_t sent[] = {l.type, l.brightness, l.speed, l.direction, l.color};
            QCOMPARE(hex(sent, 5), QStringLiteral("04 1E 01 00 02"));
        }
        QVERIFY(!view->undoProfileReplacement(slot)); // one level
    }

    // A write that does not reach the disk (here: files may not grow, as on a full disk)
    // is told to the user, once per file until a write gets there again, and nothing
    // that was not stored is sent to the keyboard.
    void failedWritesAreToldAndNothingUnstoredIsSent()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/setting/p1.bin"), "[color]\nledType=1, 2, 3, 4, 5, 6, 7\n"));
        auto view = makeView("[common]\nmaxProfile=1\nmaxMacro=17\n");
        view->syncFW(); // the key names the macro encoder needs
        const QString macro = view->createMacroIni().toString();
        view->setMacroIniConfig(macro, {0, 1});
        QCOMPARE(view->saveMacroIni(macro, {QStringLiteral("A    [Down]")}), QVariant(true));
        hid->finishExchanges();
        keyboard.clearReports();
        const QString profileFile = runtime->filePath(QStringLiteral("modules/setting/p1.bin"));
        const QString macroFile = runtime->filePath(QStringLiteral("modules/macro/") + macro + QStringLiteral(".bin"));
        const QByteArray profileBefore = readAll(profileFile);
        const QByteArray macroBefore = readAll(macroFile);

        NoticeWatch told(view.get());
        {
            FileSizeLimit full(16);
            QVERIFY(full.isValid());
            view->ui_08H_SetLEDType(9, 9, 9, 9, 9, 9, 9);
            view->ui_30H_SetColor({QVariant(252), QVariant(0), QVariant(0)}); // the same file: told once
            QCOMPARE(view->saveMacroIni(macro, {QStringLiteral("B    [Down]")}), QVariant(false));
            QCOMPARE(told.count(), 2);
        }
        QCOMPARE(told.first().title, QStringLiteral("Could not save"));
        QVERIFY(told.first().severity == UserNotice::Severity::Warning);
        QCOMPARE(told.texts(), (QStringList{QStringLiteral("Could not save p1.bin: File too large."),
                                            QStringLiteral("Could not save %1.bin: File too large.").arg(macro)}));
        told.clear();
        hid->finishExchanges();
        QCOMPARE(commandCodes(), QStringList());
        QCOMPARE(readAll(profileFile), profileBefore);
        QCOMPARE(readAll(macroFile), macroBefore);

        // Room again: the next write gets there and is sent, without a notice.
        view->ui_08H_SetLEDType(5, 6, 7, 8, 1, 2, 3);
        hid->finishExchanges();
        QCOMPARE(told.texts(), QStringList());
        QCOMPARE(commandCodes(), (QStringList{"A1", "08"})); // on the keyboard's profile: sent
        QVERIFY(readAll(profileFile).contains("ledType=5, 6, 7, 8, 1, 2, 3\n"));
    }

    // The writes the scene keeps together (a page's apply): the profile file is replaced
    // once with all of them, then the commands go out in their order; when the file
    // cannot be written the user is told once and nothing is sent. Reading the keyboard's
    // lighting back unchanged writes nothing.
    void writesKeptTogetherAreOneReplacement()
    {
        auto view = makeView("[common]\nmaxProfile=1\n");
        QQmlEngine::setObjectOwnership(view.get(), QQmlEngine::CppOwnership);
        const QJSValue applyOf = view->engine()->evaluate(QStringLiteral(
            "(function (view, type) { return function () {"
            "    view.ui_30H_SetColor([252, 0, 0, 0, 252, 0, 0, 0, 252, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);"
            "    view.ui_12H_SetUserPicture(2, 0, [16, 200, 200, 200]);"
            "    view.ui_08H_SetLEDType(type, 2, 3, 4, 5, 6, 7);"
            "}; })"));
        const auto apply = [&](int type) {
            view->keepTogether(applyOf.call({view->engine()->newQObject(view.get()), type}));
        };
        const QString file = runtime->filePath(QStringLiteral("modules/setting/p1.bin"));
        ReplacementWatch watch(QFileInfo(file).path());
        QVERIFY(watch.isValid());
        hid->finishExchanges();
        keyboard.clearReports();

        apply(0x35);
        hid->finishExchanges();
        QCOMPARE(watch.count(QStringLiteral("p1.bin")), 1);
        // One look at the keyboard's profile for the whole group.
        QCOMPARE(commandCodes().join(QLatin1Char(' ')), QStringLiteral("A1 30 12 12 12 12 08"));
        const QByteArray stored = readAll(file);
        QVERIFY2(stored.contains("ledType=53, 2, 3, 4, 5, 6, 7\n") && stored.contains("color=252, 0, 0, 0, 252, 0,")
                     && stored.contains("2=16, 200, 200, 200\n"),
                 stored);
        view->syncLed();
        QCOMPARE(watch.count(QStringLiteral("p1.bin")), 1);

        NoticeWatch told(view.get());
        {
            FileSizeLimit full(16);
            QVERIFY(full.isValid());
            keyboard.clearReports();
            apply(0x36);
        }
        hid->finishExchanges();
        QCOMPARE(told.texts(), QStringList{QStringLiteral("Could not save p1.bin: File too large.")});
        QCOMPARE(commandCodes(), QStringList());
        QCOMPARE(readAll(file), stored);

        // An error in the calls: what was applied before it is kept and sent, and the
        // error goes on to the caller.
        view->keepTogether(view->engine()
                               ->evaluate(QStringLiteral("(function (view) { return function () {"
                                                         "    view.ui_08H_SetLEDType(52, 2, 3, 4, 5, 6, 7);"
                                                         "    throw new Error('stopped');"
                                                         "}; })"))
                               .call({view->engine()->newQObject(view.get())}));
        QVERIFY(view->engine()->hasError());
        QCOMPARE(view->engine()->catchError().property(QStringLiteral("message")).toString(), QStringLiteral("stopped"));
        hid->finishExchanges();
        QCOMPARE(commandCodes(), (QStringList{"A1", "08"}));
        QVERIFY(readAll(file).contains("ledType=52, 2, 3, 4, 5, 6, 7\n"));
    }

    // A macro goes only to a slot the keyboard has: one without a slot (-1) or beyond the
    // slot count is refused, never cut to a byte and sent to slot 255.
    void macroIsSentOnlyToASlotOfTheKeyboard_data()
    {
        QTest::addColumn<QVariant>("macroId");
        QTest::addColumn<bool>("isSent");
        QTest::newRow("first slot") << QVariant(0) << true;
        QTest::newRow("last slot, as text") << QVariant(QStringLiteral("16")) << true;
        QTest::newRow("not assigned") << QVariant(-1) << false;
        QTest::newRow("slot count") << QVariant(17) << false;
        QTest::newRow("255") << QVariant(255) << false;
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << false;
    }
    void macroIsSentOnlyToASlotOfTheKeyboard()
    {
        QFETCH(QVariant, macroId);
        QFETCH(bool, isSent);
        QVERIFY(runtime->write(QStringLiteral("modules/macro/M.bin"),
                               "[config]\nindex=-1\ntotal=1\nrepeat=1\n\n[macro]\n0=\"1000   [Delay]\"\n"));
        auto view = makeView("[common]\nmaxMacro=17\nmaxProfile=1\n");
        keyboard.clearReports();
        view->ui_10H_SetMacroKey(macroId, QStringLiteral("M"));
        hid->finishExchanges();
        QCOMPARE(commandCodes(), isSent ? QStringList{"10"} : QStringList());
        if (isSent)
            QCOMPARE(hex(keyboard.macro(uchar(macroId.toInt())).data(), 8), QStringLiteral("00 01 7F 00 00 64 00 00"));
        QCOMPARE(hex(keyboard.macro(255).data(), 2), QStringLiteral("00 00"));
    }

    // LOAD of a file exported from another macro: the macro keeps its own keyboard slot,
    // takes the file's steps and repeat mode, and its slot on the keyboard holds them at
    // once. An edit afterwards goes to its own slot, never to the exported macro's.
    void loadedMacroKeepsItsOwnSlot()
    {
        auto view = makeView("[common]\nmaxMacro=17\nmaxProfile=1\n");
        view->syncFW(); // the key-code map
        const QString first = QStringLiteral("Macro. 001");
        const QString fourth = QStringLiteral("Macro. 004");
        QCOMPARE(view->saveMacroIni(first, {"A    [Down]", "A      [Up]"}), QVariant(true));
        view->setMacroIniConfig(first, {0, 2});
        const QString exported = runtime->filePath(QStringLiteral("first.mc"));
        {
            DialogAnswers answers({DialogAnswers::choose(exported)});
            view->saveMacroIniToFile(first);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        hid->finishExchanges();
        const QString firstSlot = hex(keyboard.macro(0).data(), 8);
        QCOMPARE(firstSlot, QStringLiteral("00 01 01 04 81 04 00 00"));

        {
            DialogAnswers answers({DialogAnswers::choose(exported)});
            view->loadMacroIniFromFile(fourth);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        hid->finishExchanges();
        QCOMPARE(hex(keyboard.macro(3).data(), 8), firstSlot);
        QCOMPARE(view->loadMacroIni(fourth), (QStringList{"A    [Down]", "A      [Up]"}));
        QCOMPARE(view->loadMacroIniConfig(fourth), (QVariantList{3, 2}));
        const QByteArray file = readAll(runtime->filePath(QStringLiteral("modules/macro/Macro. 004.bin")));
        QVERIFY2(file.contains("index=3\n"), file);

        QCOMPARE(view->saveMacroIni(fourth, {"B    [Down]", "B      [Up]"}), QVariant(true));
        hid->finishExchanges();
        QCOMPARE(hex(keyboard.macro(3).data(), 8), QStringLiteral("00 01 01 05 81 05 00 00"));
        QCOMPARE(hex(keyboard.macro(0).data(), 8), firstSlot);
    }

    // Two macros claiming one keyboard slot at start: the later by name moves to the free
    // slot, which gets no empty macro besides, and the user is told once.
    void sharedMacroSlotIsToldAtStart()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/macro/Macro. 004.bin"),
                               "[config]\nindex=0\ntotal=1\nrepeat=1\n[macro]\n0=A    [Down]\n"));
        auto view = makeView("[common]\nmaxMacro=17\nmaxProfile=1\n");
        const QStringList names = view->getMacroIniNames();
        NoticeWatch told(view.get());
        view->initMacroIni(17);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.texts().at(0),
                 QStringLiteral("Macro. 004 and Macro. 001 both used keyboard slot 1: Macro. 004 now uses slot 4."));
        QCOMPARE(view->loadMacroIniConfig(QStringLiteral("Macro. 004")), (QVariantList{3, 1}));
        QCOMPARE(view->loadMacroIni(QStringLiteral("Macro. 004")), QStringList{"A    [Down]"});
        QCOMPARE(view->getMacroIniNames(), names);
        view->initMacroIni(17);
        QCOMPARE(told.count(), 1);
    }

    // A burst of lighting reports from the keyboard: each is in the profile at once, the
    // file is written at most once per interval (every write replaces it, so it is seen
    // as a new file), and the last value reaches it.
    void reportedLightingIsWrittenAtMostOncePerInterval()
    {
        auto view = makeView("[common]\nmaxProfile=1\n");
        const QString file = runtime->filePath(QStringLiteral("modules/setting/p1.bin"));
        const auto version = [&file] {
            struct stat st {};
            ::stat(QFile::encodeName(file).constData(), &st);
            return QStringLiteral("%1.%2.%3").arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
        };
        QSet<QString> versions{version()};
        QElapsedTimer burst;
        burst.start();
        for (int i = 1; i <= 300; ++i) {
            view->keepKeyboardLighting({i % 256, 1, 2, 3, 4, 5, 6});
            QCOMPARE(view->ui_88H_GetLEDType().value(0).toInt(), i % 256);
            QCoreApplication::processEvents();
            versions.insert(version());
        }
        const qint64 took = burst.elapsed();
        QVERIFY2(versions.size() <= took / myQQuickView::kLightingWriteMs + 2,
                 qPrintable(QStringLiteral("%1 writes in %2 ms").arg(versions.size() - 1).arg(took)));
        QTRY_VERIFY(readAll(file).contains("ledType=44, 1, 2, 3, 4, 5, 6\n"));

        // One still waiting when the view goes (the program ends) is written then.
        view->keepKeyboardLighting({99, 1, 2, 3, 4, 5, 6});
        view.reset();
        QVERIFY(readAll(file).contains("ledType=99, 1, 2, 3, 4, 5, 6\n"));
    }

    // A lock in the way of the profile (one that could not be removed at start): the
    // window does not wait for it; the user is told, and nothing is sent.
    void aLockInTheWayIsToldNotWaitedFor()
    {
        auto view = makeView("[common]\nmaxProfile=1\n");
        QVERIFY(QDir().mkpath(runtime->filePath(QStringLiteral("modules/setting/p1.bin.lock"))));
        hid->finishExchanges();
        keyboard.clearReports();
        NoticeWatch told(view.get());
        view->ui_08H_SetLEDType(1, 2, 3, 4, 5, 6, 7);
        view->syncLed();
        QCOMPARE(told.count(), 1);
        QVERIFY2(told.texts().first().startsWith(QLatin1String("Could not save p1.bin: its lock")), qPrintable(told.texts().first()));
        hid->finishExchanges();
        // The apply's write was refused: nothing sent. syncLed's reads only.
        QCOMPARE(commandCodes(), (QStringList{"A1", "88", "B0"}));
    }

    // A profile file that cannot be parsed is kept beside, and the user is told once the
    // scene runs (in the language it shows by then).
    void unreadableProfileIsKeptAndTold()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/setting/p1.bin"), QByteArray("\xff\xfe[\0c\0", 6)));
        auto view = makeView("[common]\nmaxProfile=1\n");
        NoticeWatch told(view.get());
        view->runUI();
        QCOMPARE(told.count(), 1);
        QVERIFY(told.first().severity == UserNotice::Severity::Warning);
        QCOMPARE(told.first().text, QStringLiteral("These settings files could not be read and start empty. The originals are kept as:"));
        QVERIFY2(told.first().details.endsWith(QLatin1String("p1.bin.unreadable")), qPrintable(told.first().details));
        view->runUI();
        QCOMPARE(told.count(), 1);
        QCOMPARE(readAll(runtime->filePath(QStringLiteral("modules/setting/p1.bin.unreadable"))),
                 QByteArray("\xff\xfe[\0c\0", 6));
    }

    // A hardware definition that cannot be used leaves the window without profiles: the
    // user is told what is wrong and what to do, and nothing waits on a FIFO.
    void unusableHardwareDefinitionIsTold_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("empty") << Damage::Empty;
        QTest::newRow("noise") << Damage::Noise;
        QTest::newRow("UTF-16") << Damage::Utf16;
        QTest::newRow("folder") << Damage::Folder;
        QTest::newRow("FIFO") << Damage::Fifo;
        QTest::newRow("unreadable") << Damage::Unreadable;
    }

    void unusableHardwareDefinitionIsTold()
    {
        QFETCH(Damage, damage);
        const QString file = runtime->filePath(settingfiles::hardwareDefinition());
        QVERIFY(makeDamaged(file, damage, "[common]\nmaxProfile=1\n"));
        std::unique_ptr<myQQuickView> view;
        {
            const FifoWatchdog watchdog(file);
            const FilePermissionsHeld held;
            QVERIFY(held.isValid());
            view = std::make_unique<myQQuickView>(nullptr);
            QVERIFY2(!watchdog.released(), "the view waited on the FIFO");
        }
        NoticeWatch told(view.get());
        view->runUI();
        QCOMPARE(told.count(), 1);
        const QString text = told.texts().first();
        QVERIFY2(text.contains(QLatin1String("modules/setting/HWDef.bin cannot be used: it "))
                     && text.endsWith(QLatin1String("Install the utility again to restore it.")),
                 qPrintable(text));
    }

    // A macro with more steps than are read opens in part and is never written back: a
    // save would have cut it to the part that was read.
    void overlongMacroIsReadOnly()
    {
        QByteArray file = "[config]\nindex=-1\ntotal=5000\nrepeat=1\ndid=-1\n[macro]\n";
        for (int i = 0; i < 5000; ++i)
            file += QByteArray::number(i) + "=A    [Down]\n";
        QVERIFY(runtime->write(QStringLiteral("modules/macro/Long.bin"), file));
        auto view = makeView("[common]\nmaxProfile=1\n");
        NoticeWatch told(view.get());
        const QStringList steps = view->loadMacroIni(QStringLiteral("Long"));
        view->loadMacroIni(QStringLiteral("Long")); // told once
        QCOMPARE(told.count(), 1);
        QCOMPARE(view->saveMacroIni(QStringLiteral("Long"), steps), QVariant(false)); // and again on a save
        QCOMPARE(told.count(), 2);
        QCOMPARE(steps.size(), 4096);
        QCOMPARE(told.first().title, QStringLiteral("Macro opened read-only"));
        QVERIFY2(told.texts().first().contains(QLatin1String("more than 4096 steps")), qPrintable(told.texts().first()));
        QCOMPARE(readAll(runtime->filePath(QStringLiteral("modules/macro/Long.bin"))), file);
    }

    void pictureChooserWarnsAboutAnUnreadableFile()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/i18n/lang_075000.ini"),
                               "[font]\ncs=7418700\n[msg]\n2=Cannot open picture\n3=\"This picture cannot be read: \"\n"));
        QVERIFY(runtime->write(QStringLiteral("picture.png"), "png"));
        const QString picture = runtime->filePath(QStringLiteral("picture.png"));
        auto view = makeView("[common]\nmaxProfile=1\n");
        view->getGlobalStrings(QStringLiteral("075000"));
        {
            DialogAnswers answers({DialogAnswers::choose(picture)});
            QCOMPARE(view->getCustomFilePath(), picture);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        // Told in a box the user closes.
        NoticeWatch told(view.get());
        {   // The file disappears between choosing and opening.
            DialogAnswers answers({[picture](QWidget *w) {
                DialogAnswers::choose(picture)(w);
                QFile::remove(picture);
            }});
            QCOMPARE(view->getCustomFilePath(), QString());
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        }
        QCOMPARE(told.count(), 1);
        QVERIFY(told.first().place == UserNotice::Place::Box);
        QCOMPARE(told.first().title, QStringLiteral("Cannot open picture"));
        QCOMPARE(told.texts().first(), QStringLiteral("This picture cannot be read: ") + picture);
        {   // A FIFO is not opened: opening it would wait for a writer without end.
            const QString fifo = runtime->filePath(QStringLiteral("fifo.png"));
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            DialogAnswers answers({DialogAnswers::choose(fifo)});
            QCOMPARE(view->getCustomFilePath(), QString());
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
            QCOMPARE(told.texts().value(1), QStringLiteral("This picture cannot be read: ") + fifo);
        }
        {
            DialogAnswers answers({DialogAnswers::cancel()});
            QCOMPARE(view->getCustomFilePath(), QString());
        }
    }

    void languageCheckTextGatesTheKeyboardLink()
    {
        QVERIFY(runtime->write(QStringLiteral("modules/i18n/lang_075000.ini"),
                               "[font]\nfamily=Arial\ntotal=1\ncs=761891400\n[strings]\n1=AB\n[msg]\n0=M0\n"));
        QVERIFY(runtime->write(QStringLiteral("modules/i18n/lang_058044.ini"), "[font]\ntotal=1\ncs=0\n[strings]\n1=AB\n"));
        auto view = makeView("[common]\nmaxProfile=1\n");
        QCOMPARE(view->chkLanguages().value(QStringLiteral("CHINESE (Simp)")), QVariant("058044"));

        // The user is told why the keyboard will not change, once.
        NoticeWatch told(view.get());
        QCOMPARE(view->getGlobalStrings(QStringLiteral("058044")), (QStringList{"", "AB"}));
        QCOMPARE(view->getGlobalStrings(QStringLiteral("058044")), (QStringList{"", "AB"}));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().title, QStringLiteral("Keyboard not changed"));
        const QString text = told.texts().first();
        QVERIFY2(text.contains(QLatin1String("lang_058044.ini")) && text.contains(QLatin1String("Choose another language")),
                 qPrintable(text));
        QVERIFY(!languageFileValid);
        keyboard.clearReports();
        view->ui_21H_SetCurrentProfile(0);
        hid->finishExchanges();
        QVERIFY(commandCodes().isEmpty()); // a wrong check text stops every exchange

        QCOMPARE(view->getGlobalStrings(QStringLiteral("075000")), (QStringList{"Arial", "AB"}));
        QCOMPARE(told.count(), 1); // a good file: nothing more to say
        QVERIFY(languageFileValid);
        view->ui_21H_SetCurrentProfile(0);
        hid->finishExchanges();
        QCOMPARE(commandCodes(), QStringList{"21"});
    }

    // A language whose file is missing is shown in English, and the user is told. Its place
    // in the list stays: the configuration keeps the chosen language as a position.
    void aMissingLanguageIsShownInEnglish_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("strings");
        const QStringList english{"Arial", "AB"};
        QTest::newRow("folder") << "folder" << "058044" << english;
        QTest::newRow("fifo") << "fifo" << "058044" << english;
        QTest::newRow("link loop") << "link loop" << "058044" << english;
        QTest::newRow("English itself") << "folder" << "075000" << QStringList(); // the scene's built-in texts
    }

    void aMissingLanguageIsShownInEnglish()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QStringList, strings);
        QVERIFY(runtime->write(QStringLiteral("modules/i18n/lang_075000.ini"),
                               "[font]\nfamily=Arial\ntotal=1\ncs=761891400\n[strings]\n1=AB\n[msg]\n0=M0\n"));
        const QString missing = runtime->filePath(QStringLiteral("modules/i18n/lang_%1.ini").arg(code));
        QVERIFY(QFile::remove(missing));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(missing));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(missing).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(missing, missing));
        auto view = makeView("[common]\nmaxProfile=1\n");
        QCOMPARE(view->chkLanguages().keys(), (QStringList{"CHINESE (Simp)", "ENGLISH", "GERMAN"}));

        NoticeWatch told(view.get());
        QCOMPARE(view->getGlobalStrings(code), strings);
        QCOMPARE(told.count(), 1);
        const QString text = told.texts().first();
        QVERIFY2(text.contains(QStringLiteral("lang_%1.ini").arg(code)) && text.contains(QLatin1String("English")),
                 qPrintable(text));
        QVERIFY(languageFileValid); // English is checked: the keyboard is still changed
    }

    // A notice is told in the language last loaded, in English where that language has no
    // text for it or its text leaves out a value; loading another language changes it.
    void noticesFollowTheLoadedLanguage_data()
    {
        QTest::addColumn<QByteArray>("notice");
        QTest::addColumn<QString>("told");
        const QString english = QStringLiteral("%1 exported to %2.");
        QTest::newRow("the language's text") << QByteArray("4=%1 nach %2 exportiert.\n") << "%1 nach %2 exportiert.";
        QTest::newRow("values in another order") << QByteArray("4=\"Nach %2: %1 exportiert.\"\n")
                                                 << "Nach %2: %1 exportiert.";
        QTest::newRow("no text") << QByteArray() << english;
        QTest::newRow("a value left out") << QByteArray("4=Exportiert nach %2.\n") << english;
    }

    void noticesFollowTheLoadedLanguage()
    {
        QFETCH(QByteArray, notice);
        QFETCH(QString, told);
        QVERIFY(runtime->write(QStringLiteral("modules/i18n/lang_094000.ini"),
                               "[font]\ncs=7418700\n[msg]\n0=M0\n" + notice));
        auto view = makeView("[common]\nmaxProfile=1\n");
        NoticeWatch notices(view.get());
        const auto exportAs = [&](const QString &name) {
            DialogAnswers answers({DialogAnswers::choose(runtime->filePath(name))});
            view->saveProfile(0);
            QVERIFY2(answers.allGiven(), qPrintable(answers.report()));
        };
        view->getGlobalStrings(QStringLiteral("094000"));
        exportAs(QStringLiteral("first"));
        view->getGlobalStrings(QStringLiteral("075000"));
        exportAs(QStringLiteral("second"));
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.texts().at(0), told.arg(QStringLiteral("P01"), runtime->filePath(QStringLiteral("first.pf"))));
        QCOMPARE(notices.texts().at(1),
                 QStringLiteral("P01 exported to %1.").arg(runtime->filePath(QStringLiteral("second.pf"))));
    }
};

QTEST_MAIN(ViewSlotsTest)
#include "tst_viewslots.moc"
