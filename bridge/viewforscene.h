/*
 * Declares the adapter that lets the scene depend only on the SceneView contract. Each contract
 * method is overridden with one that calls the view, and the class is final. It holds the view by
 * reference and owns nothing, so the view has to outlive it.
 */
#pragma once

#include "sceneview.h"

class myQQuickView;

// The view as the scene sees it: every call of the scene's contract passed on to the
// utility's view, and the view's signals passed back.
class ViewForScene final : public SceneView
{
    Q_OBJECT

public:
    // The constructor is explicit, so a view never turns into a scene adapter by implicit
    // conversion. Taking a reference means a null view cannot be passed.
    explicit ViewForScene(myQQuickView &view);

    // Both getters read the view at each call; the constructor relays the view's change signals
    // that announce them.
    int connectionState() const override;
    bool keyboardBusy() const override;

    QVariantList loadApConfig() override;
    void saveApConfig(const QVariantList &apConfigs) override;
    void resetApconfig() override;
    bool getIsSkinShow() override;
    int getMaxProfile() override;
    int getMaxMacro() override;
    void loadProfile(int profile) override;
    void saveProfile(int profile) override;
    void resetProfile(int profile) override;
    bool undoProfileReplacement(int profile) override;
    QVariant loadDefaultProfile(const QString &key) override;
    QString getCustomFilePath() override;
    bool autostartEnabled() override;
    bool setAutostartEnabled(bool on) override;
    QVariantMap autoProfileRules() override;
    bool setAutoProfileRules(const QVariantMap &rules) override;
    QVariantList loadHWDef() override;
    QVariantList loadUsbStr() override;
    QVariantList loadUsbCode() override;
    QVariantMap chkLanguages() override;
    QVariantMap languageOwnNames() override;
    QStringList getGlobalStrings(const QString &langCode) override;
    QVariantList getKeydefine(const QVariant &matrixId) override;
    // These setters, getCurrentKeyMatrix and playMedia_Index take int from the scene and narrow it
    // to a byte in their definitions. Values outside 0 to 255 wrap.
    void ui_0C0DH_SetKeyMatrix(const QVariantList &src256) override;
    void getComboKey(bool isRecovery) override;
    QVariant getCurrentKeyMatrix(int currentKey) override;
    void ui_AAAAH_SetComboKeyMatrix(int keyID, int combokeycode0, int combokeycode1, bool isSave) override;
    void ui_08H_SetLEDType(int type, int brightness, int speed, int direction, int color, int bl0, int bl1) override;
    QVariantList ui_88H_GetLEDType() override;
    void ui_30H_SetColor(const QVariantList &src21) override;
    QVariantList ui_B0H_GetColor() override;
    void ui_12H_SetUserPicture(int index, int option, const QVariantList &src384) override;
    QVariantList ui_92H_GetUserPicture(int index) override;
    void syncLed() override;
    // calls is a script function. The settings writes it makes are stored together when it
    // returns, and an error it throws reaches the scene's engine.
    void keepTogether(const QJSValue &calls) override;
    QStringList getMacroIniNames() override;
    QVariant createMacroIni() override;
    QVariant deleteMacroIni(const QVariant &name) override;
    void renameMacroIniFile(const QVariant &oldName, const QVariant &newName) override;
    void loadMacroIniFromFile(const QVariant &name) override;
    void saveMacroIniToFile(const QVariant &name) override;
    QStringList loadMacroIni(const QVariant &name) override;
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros) override;
    QVariantList loadMacroIniConfig(const QVariant &name) override;
    void setMacroIniConfig(const QVariant &name, const QVariantList &config) override;
    void ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name) override;
    void ui_02H_SetKeyboardMode(int mode) override;
    QVariant ui_82H_GetKeyboardMode() override;
    // This is the one setter whose int argument is passed on without narrowing.
    void ui_21H_SetCurrentProfile(int profile) override;
    QVariant ui_A1H_GetCurrentProfile() override;
    void setEnableAudio(bool isEnable) override;
    void playMedia_Index(int index) override;
    void clearAllMedia() override;
    void setEnabled(bool isEnabled) override;
    void tellUser(const QString &text) override;

private:
    // A reference, not a pointer: it is fixed at construction and never rebinds to another view.
    myQQuickView &view;
};
