// The view's slots over the macro library, and the sending of a macro to a keyboard slot.

#include "dialogfolder.h"
#include "filedialogs.h"
#include "hid_thread.h"
#include "macroencoding.h"
#include "myqquickview.h"

namespace {
// The slots a saved macro is sent to at once.
constexpr int kSentSlots = 17;
constexpr int kMacroBlock = 128;

// Whether a macro of this configuration ([index, repeat]) is sent when its file changes.
bool sentAtOnce(const QVariantList &config)
{
    const int index = config.value(0, -1).toInt();
    return index >= 0 && index < kSentSlots;
}

// What the user is told of one macro that shared its keyboard slot. Slots are counted
// from 1, as the default names count them ("Macro. 001" holds the first).
QString movedText(const NoticeTexts &texts, const MacroSlotMove &move)
{
    const QString shared = texts.text(Notice::MacroSlotShared).arg(move.name, move.keptBy).arg(move.slot + 1);
    if (move.newSlot >= 0)
        return texts.text(Notice::MacroSlotMoved).arg(shared, move.name).arg(move.newSlot + 1);
    if (!move.setAsideAs.isEmpty())
        return texts.text(Notice::MacroSetAside).arg(shared, move.name, move.setAsideAs);
    return texts.text(Notice::MacroStillShares).arg(shared, move.name);
}

} // namespace

QStringList myQQuickView::getMacroIniNames()
{
    return macroLibrary.fileNames();
}

QVariant myQQuickView::createMacroIni()
{
    const QString name = macroLibrary.create();
    kept(!name.isEmpty(), settingfiles::macroFolder());
    return name;
}

QVariant myQQuickView::deleteMacroIni(const QVariant &name)
{
    return macroLibrary.remove(name.toString());
}

void myQQuickView::renameMacroIniFile(const QVariant &oldName, const QVariant &newName)
{
    macroLibrary.rename(oldName.toString(), newName.toString());
}

void myQQuickView::loadMacroIniFromFile(const QVariant &name)
{
    if (!macroLibrary.exists(name.toString()))
        return;
    const QString file = chooseFileToOpen(container(), tr("Open File"),
                                          dialogFolder(QStringLiteral("macro"), QStandardPaths::DesktopLocation),
                                          tr("Macro(*.mc)"));
    rememberDialogFolder(QStringLiteral("macro"), file);
    if (file.isEmpty() || !importableOrTold(file)
        || !kept(macroLibrary.importFrom(name.toString(), file), macroLibrary.filePath(name.toString())))
        return;
    // The keyboard's slot of this macro holds the steps it now has.
    const QVariantList config = macroLibrary.config(name.toString());
    if (sentAtOnce(config))
        ui_10H_SetMacroKey(config[0], name);
}

void myQQuickView::saveMacroIniToFile(const QVariant &name)
{
    if (!macroLibrary.exists(name.toString()))
        return;
    const QString file = chooseFileToSave(
        container(), tr("Save File"),
        suggestedFile(QStringLiteral("macro"), QStandardPaths::DesktopLocation, name.toString() + QStringLiteral(".mc")),
        tr("Macro(*.mc)"), QStringLiteral("mc"));
    rememberDialogFolder(QStringLiteral("macro"), file);
    if (!file.isEmpty())
        kept(macroLibrary.exportTo(name.toString(), file), file);
}

QStringList myQQuickView::loadMacroIni(const QVariant &name)
{
    if (macroLibrary.exists(name.toString()) && !macroLibrary.readsWhole(name.toString())
        && !toldReadOnlyMacros.contains(name.toString())) {
        toldReadOnlyMacros.insert(name.toString());
        tellMacroReadOnly(name.toString());
    }
    return macroLibrary.steps(name.toString());
}

void myQQuickView::tellMacroReadOnly(const QString &name)
{
    tell(UserNotice::warning(noticeText(Notice::MacroReadOnly).arg(name).arg(settingfiles::kMaxListedEntries), {},
                             noticeText(Notice::MacroReadOnlyTitle)));
}

QVariant myQQuickView::saveMacroIni(const QVariant &name, const QStringList &macros)
{
    if (!macroLibrary.exists(name.toString()))
        return false;
    if (!macroLibrary.readsWhole(name.toString())) {
        tellMacroReadOnly(name.toString()); // written back, its end would be lost
        return false;
    }
    // The keyboard is sent only a macro the file keeps.
    if (!kept(macroLibrary.setSteps(name.toString(), macros), macroLibrary.filePath(name.toString())))
        return false;
    const QVariantList config = macroLibrary.config(name.toString());
    if (sentAtOnce(config))
        ui_10H_SetMacroKey(config[0], name);
    return true;
}

QVariantList myQQuickView::loadMacroIniConfig(const QVariant &name)
{
    return macroLibrary.config(name.toString());
}

void myQQuickView::setMacroIniConfig(const QVariant &name, const QVariantList &config)
{
    if (config.size() < 2)
        return;
    if (macroLibrary.exists(name.toString()))
        kept(macroLibrary.setConfig(name.toString(), config[0], config[1], link ? link->deviceId() : 0),
             macroLibrary.filePath(name.toString()));
}

void myQQuickView::initMacroIni(uchar maxMacro)
{
    tellMacroMoves(macroLibrary.reconcile(maxMacro));
}

void myQQuickView::resolveSharedMacroSlots()
{
    const QStringList aside = macroLibrary.setAsideOversized();
    if (!aside.isEmpty())
        tellUser(noticeText(Notice::OversizedMacrosSetAside).arg(aside.join(QStringLiteral(", "))));
    const QList<MacroSlotMove> moves = macroLibrary.resolveSharedSlots(maxMacro);
    tellMacroMoves(moves);
    // The keyboard's slot follows its macro's file.
    for (const MacroSlotMove &move : moves) {
        if (move.newSlot >= 0 && move.newSlot < kSentSlots)
            ui_10H_SetMacroKey(move.newSlot, move.name);
    }
}

void myQQuickView::tellMacroMoves(const QList<MacroSlotMove> &moves)
{
    QStringList told;
    for (const MacroSlotMove &move : moves)
        told.append(movedText(notices, move));
    if (!told.isEmpty())
        tellUser(told.join(QLatin1Char(' ')));
}

QList<uchar> myQQuickView::macroIncode(const QStringList &macros)
{
    return macros::encode(macros, keyCodeMap);
}

void myQQuickView::ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name)
{
    // A macro without a slot of the keyboard (-1, or beyond its slots) is not sent: cut
    // to a byte, -1 would overwrite slot 255.
    bool isNumber = false;
    const int slot = macroId.toInt(&isNumber);
    if (!isNumber || slot < 0 || slot >= int(maxMacro))
        return;
    const QList<uchar> bytes = macroIncode(loadMacroIni(name));
    if (bytes.size() > kMacroBlock) {
        // A cut encoding would lose its end marker: the keyboard keeps its old macro.
        tell(UserNotice::warningBox(globalStrings.value(0), globalStrings.value(1)));
        return;
    }
    std::array<uchar, kMacroBlock> block{};
    std::copy(bytes.cbegin(), bytes.cend(), block.begin());
    if (link)
        link->hid_10H_SetMacroKey(uchar(slot), block.data());
}
