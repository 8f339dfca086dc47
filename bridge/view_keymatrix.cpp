// The view's slots over the key matrix and the combination keys of the current profile.

#include "hid_thread.h"
#include "keymatrix.h"
#include "myqquickview.h"
#include "profilekeys.h"
#include "settingsstores.h"


QVariantList myQQuickView::getKeydefine(const QVariant &matrixId)
{
    const SettingsStore *profile = currentProfile();
    if (!profile)
        return {};
    return listValue(profile->value(profilekeys::keydefine(kbLayoutType, matrixId.toString())));
}

void myQQuickView::ui_0C0DH_SetKeyMatrix(const QVariantList &src256)
{
    SettingValues pairs;
    for (int k = 0; k < keymatrix::kPositions; ++k)
        pairs.append({profilekeys::keydefine(kbLayoutType, QString::number(k)),
                      QVariantList{src256.value(2 * k, 0), src256.value(2 * k + 1, 0)}});
    // The keyboard gets only what the profile keeps.
    keep(currentProfile(), pairs, [this, block = keymatrix::fromList(src256)] {
        if (link) {
            link->hid_0CH_SetKeyMatrix_1(block.data());
            link->hid_0DH_SetKeyMatrix_2(block.data() + keymatrix::kHalfBytes);
        }
    });
}

QVariantList myQQuickView::ui_8C8DH_GetKeyMatrix()
{
    // Nothing when a half was not read: zeros would read as a matrix of unassigned keys.
    keymatrix::Table block{};
    if (!link || !link->hid_8CH_GetKeyMatrix_1(block.data())
        || !link->hid_8DH_GetKeyMatrix_2(block.data() + keymatrix::kHalfBytes))
        return {};
    QVariantList bytes;
    for (uchar b : block)
        bytes.append(int(b));
    return bytes;
}

void myQQuickView::getComboKey(bool isRecovery)
{
    if (isRecovery)
        comboKeys.clear();
    else if (const SettingsStore *profile = currentProfile())
        comboKeys.loadFrom(*profile);
}

QVariant myQQuickView::getCurrentKeyMatrix(uchar currentKey)
{
    return comboKeys.codes(currentKey);
}

void myQQuickView::ui_AAAAH_SetComboKeyMatrix(uchar keyID, uchar combokeycode0, uchar combokeycode1, bool isSave)
{
    if (!isSave) {
        comboKeys.set(keyID, combokeycode0, combokeycode1);
        return;
    }
    // The table as it is now: it may be edited again before a group of writes ends.
    keep(currentProfile(), comboKeys.values(), [this, table = comboKeys.bytes()] {
        if (link) {
            link->hid_1CH_SetKeyMatrix_1(table.data());
            link->hid_1DH_SetKeyMatrix_2(table.data() + keymatrix::kHalfBytes);
        }
    });
}
