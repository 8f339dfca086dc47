/*
 * Passes each call the scene makes through the SceneView contract straight on to a myQQuickView
 * and returns the view's result unchanged, and relays four of the view's signals as the scene's
 * own. The adapter keeps no state but its reference to the view, so every value the scene reads
 * comes from the view at the moment of the call. The only work done on the way is narrowing int
 * arguments to uchar where the view's methods take bytes.
 */
#include "viewforscene.h"

#include "myqquickview.h"

ViewForScene::ViewForScene(myQQuickView &view)
    : SceneView(&view)
    , view(view)
{
    // Each connection relays a view signal to the SceneView signal of the same name. A scene
    // connected to this object hears the view's changes without ever seeing the view.
    connect(&view, &myQQuickView::connectionStateChanged, this, &SceneView::connectionStateChanged);
    connect(&view, &myQQuickView::keyboardBusyChanged, this, &SceneView::keyboardBusyChanged);
    connect(&view, &myQQuickView::currentProfileChanged, this, &SceneView::currentProfileChanged);
    connect(&view, &myQQuickView::profileReplaced, this, &SceneView::profileReplaced);
}

// Both getters read the view afresh on every call, so a scene that reads them on hearing
// connectionStateChanged or keyboardBusyChanged gets the new value.
int ViewForScene::connectionState() const
{
    return view.connectionState();
}

bool ViewForScene::keyboardBusy() const
{
    return view.keyboardBusy();
}


QVariantList ViewForScene::loadApConfig()
{
    return view.loadApConfig();
}

void ViewForScene::saveApConfig(const QVariantList &apConfigs)
{
    view.saveApConfig(apConfigs);
}

void ViewForScene::resetApconfig()
{
    view.resetApconfig();
}

bool ViewForScene::getIsSkinShow()
{
    return view.getIsSkinShow();
}

int ViewForScene::getMaxProfile()
{
    return view.getMaxProfile();
}

int ViewForScene::getMaxMacro()
{
    return view.getMaxMacro();
}

void ViewForScene::loadProfile(int profile)
{
    view.loadProfile(profile);
}

void ViewForScene::saveProfile(int profile)
{
    view.saveProfile(profile);
}

void ViewForScene::resetProfile(int profile)
{
    view.resetProfile(profile);
}

bool ViewForScene::undoProfileReplacement(int profile)
{
    return view.undoProfileReplacement(profile);
}

QVariant ViewForScene::loadDefaultProfile(const QString &key)
{
    return view.loadDefaultProfile(key);
}

QString ViewForScene::getCustomFilePath()
{
    return view.getCustomFilePath();
}

bool ViewForScene::autostartEnabled()
{
    return view.autostartEnabled();
}

bool ViewForScene::setAutostartEnabled(bool on)
{
    return view.setAutostartEnabled(on);
}

QVariantMap ViewForScene::autoProfileRules()
{
    return view.autoProfileRules();
}

bool ViewForScene::setAutoProfileRules(const QVariantMap &rules)
{
    return view.setAutoProfileRules(rules);
}

QVariantList ViewForScene::loadHWDef()
{
    return view.loadHWDef();
}

QVariantList ViewForScene::loadUsbStr()
{
    return view.loadUsbStr();
}

QVariantList ViewForScene::loadUsbCode()
{
    return view.loadUsbCode();
}

QVariantMap ViewForScene::chkLanguages()
{
    return view.chkLanguages();
}

QVariantMap ViewForScene::languageOwnNames()
{
    return view.languageOwnNames();
}

QStringList ViewForScene::getGlobalStrings(const QString &langCode)
{
    return view.getGlobalStrings(langCode);
}

QVariantList ViewForScene::getKeydefine(const QVariant &matrixId)
{
    return view.getKeydefine(matrixId);
}

void ViewForScene::ui_0C0DH_SetKeyMatrix(const QVariantList &src256)
{
    view.ui_0C0DH_SetKeyMatrix(src256);
}

void ViewForScene::getComboKey(bool isRecovery)
{
    view.getComboKey(isRecovery);
}

// The key index is narrowed to a byte, which wraps modulo 256: 256 reaches the view as 0 and -1 as
// 255. Callers must stay within 0 to 255 to address the key they mean.
QVariant ViewForScene::getCurrentKeyMatrix(int currentKey)
{
    return view.getCurrentKeyMatrix(uchar(currentKey));
}

// All three numbers are narrowed the same way, so a combo code of 260 arrives as 4. isSave passes
// through as it is.
void ViewForScene::ui_AAAAH_SetComboKeyMatrix(int keyID, int combokeycode0, int combokeycode1, bool isSave)
{
    view.ui_AAAAH_SetComboKeyMatrix(uchar(keyID), uchar(combokeycode0), uchar(combokeycode1), isSave);
}

// Each of the seven values is narrowed to a byte by the same modulo-256 wrap, so a brightness of
// 300 reaches the view as 44.
void ViewForScene::ui_08H_SetLEDType(int type, int brightness, int speed, int direction, int color, int bl0, int bl1)
{
    view.ui_08H_SetLEDType(uchar(type), uchar(brightness), uchar(speed), uchar(direction), uchar(color), uchar(bl0), uchar(bl1));
}

QVariantList ViewForScene::ui_88H_GetLEDType()
{
    return view.ui_88H_GetLEDType();
}

void ViewForScene::ui_30H_SetColor(const QVariantList &src21)
{
    view.ui_30H_SetColor(src21);
}

QVariantList ViewForScene::ui_B0H_GetColor()
{
    return view.ui_B0H_GetColor();
}

// index and option are narrowed to bytes, while the picture list passes through as a QVariantList
// without conversion.
void ViewForScene::ui_12H_SetUserPicture(int index, int option, const QVariantList &src384)
{
    view.ui_12H_SetUserPicture(uchar(index), uchar(option), src384);
}

QVariantList ViewForScene::ui_92H_GetUserPicture(int index)
{
    return view.ui_92H_GetUserPicture(uchar(index));
}

void ViewForScene::syncLed()
{
    view.syncLed();
}

// The view runs calls as one group of settings writes. Each file of the group goes to disk once,
// when the group ends, and keyboard commands are sent only for writes that were stored. An error
// thrown by calls is thrown on to the scene's engine after what was applied before it is kept.
// Called inside another group, the outer group's end does the writing.
void ViewForScene::keepTogether(const QJSValue &calls)
{
    view.keepTogether(calls);
}

QStringList ViewForScene::getMacroIniNames()
{
    return view.getMacroIniNames();
}

QVariant ViewForScene::createMacroIni()
{
    return view.createMacroIni();
}

QVariant ViewForScene::deleteMacroIni(const QVariant &name)
{
    return view.deleteMacroIni(name);
}

void ViewForScene::renameMacroIniFile(const QVariant &oldName, const QVariant &newName)
{
    view.renameMacroIniFile(oldName, newName);
}

void ViewForScene::loadMacroIniFromFile(const QVariant &name)
{
    view.loadMacroIniFromFile(name);
}

void ViewForScene::saveMacroIniToFile(const QVariant &name)
{
    view.saveMacroIniToFile(name);
}

QStringList ViewForScene::loadMacroIni(const QVariant &name)
{
    return view.loadMacroIni(name);
}

QVariant ViewForScene::saveMacroIni(const QVariant &name, const QStringList &macros)
{
    return view.saveMacroIni(name, macros);
}

QVariantList ViewForScene::loadMacroIniConfig(const QVariant &name)
{
    return view.loadMacroIniConfig(name);
}

void ViewForScene::setMacroIniConfig(const QVariant &name, const QVariantList &config)
{
    view.setMacroIniConfig(name, config);
}

void ViewForScene::ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name)
{
    view.ui_10H_SetMacroKey(macroId, name);
}

// The mode is narrowed to a byte, like the arguments of the other byte-taking setters.
void ViewForScene::ui_02H_SetKeyboardMode(int mode)
{
    view.ui_02H_SetKeyboardMode(uchar(mode));
}

QVariant ViewForScene::ui_82H_GetKeyboardMode()
{
    return view.ui_82H_GetKeyboardMode();
}

// Unlike the other setters here, the profile number reaches the view as an int, without narrowing.
void ViewForScene::ui_21H_SetCurrentProfile(int profile)
{
    view.ui_21H_SetCurrentProfile(profile);
}

QVariant ViewForScene::ui_A1H_GetCurrentProfile()
{
    return view.ui_A1H_GetCurrentProfile();
}

void ViewForScene::setEnableAudio(bool isEnable)
{
    view.setEnableAudio(isEnable);
}

// The media index is narrowed to a byte, so 257 reaches the view as 1.
void ViewForScene::playMedia_Index(int index)
{
    view.playMedia_Index(uchar(index));
}

void ViewForScene::clearAllMedia()
{
    view.clearAllMedia();
}

void ViewForScene::setEnabled(bool isEnabled)
{
    view.setEnabled(isEnabled);
}

void ViewForScene::tellUser(const QString &text)
{
    view.tellUser(text);
}
