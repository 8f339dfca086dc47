// The view's slots over the lighting of the current profile. The profile is what the
// pages read; the setters store first, then send.

#include "hid_thread.h"
#include "lightingblocks.h"
#include "myqquickview.h"
#include "profilekeys.h"
#include "settingsstores.h"

namespace {
using profilekeys::storedList;

QVariantList ledTypeList(uchar type, uchar brightness, uchar speed, uchar direction, uchar color, uchar bl0,
                         uchar bl1)
{
    return {int(type), int(brightness), int(speed), int(direction), int(color), int(bl0), int(bl1)};
}
} // namespace

void myQQuickView::ui_08H_SetLEDType(uchar type, uchar brightness, uchar speed, uchar direction,
                                     uchar color, uchar bl0, uchar bl1)
{
    const QVariantList ledType = ledTypeList(type, brightness, speed, direction, color, bl0, bl1);
    unwrittenLighting = {}; // the value applied now is newer than a reported one
    // What the keyboard shows must be what the profile keeps: sent once stored.
    keep(currentProfile(), {{profilekeys::ledType(), ledType}}, [this, type, brightness, speed, direction, color, bl0, bl1] {
        if (link)
            link->hid_08H_SetLEDType(type, brightness, speed, direction, color, bl0, bl1);
    });
}

QVariantList myQQuickView::ui_88H_GetLEDType()
{
    // The keyboard's last report, while it waits to be written.
    if (unwrittenLighting.store && unwrittenLighting.store == currentProfile())
        return unwrittenLighting.ledType;
    return storedList(currentProfile(), profilekeys::ledType());
}

void myQQuickView::ui_30H_SetColor(const QVariantList &src21)
{
    const auto block = lighting::colorBlock(src21);
    keep(currentProfile(), {{profilekeys::colors(), src21}}, [this, block] {
        if (link)
            link->hid_30H_SetSevenColor(block.data());
    });
}

QVariantList myQQuickView::ui_B0H_GetColor()
{
    return storedList(currentProfile(), profilekeys::colors());
}

void myQQuickView::ui_12H_SetUserPicture(uchar index, uchar option, const QVariantList &src384)
{
    // 255: kept in the profile only, for a picture that is not the active effect.
    if (option == 255) {
        keep(currentProfile(), {{profilekeys::picture(index), src384}});
        return;
    }
    keep(currentProfile(), {{profilekeys::picture(index), src384}}, [this, index, src384] { sendUserPicture(index, src384); });
}

void myQQuickView::sendUserPicture(uchar index, const QVariantList &src384)
{
    if (!link)
        return;
    const auto blocks = lighting::pictureBlocks(src384);
    for (int colorIndex = 0; colorIndex < lighting::kPictureBlocks; ++colorIndex)
        link->hid_12H_SetUserPicture(index, uchar(colorIndex), blocks[size_t(colorIndex)].data());
}

QVariantList myQQuickView::ui_92H_GetUserPicture(uchar index)
{
    return lighting::storedPicture(storedList(currentProfile(), profilekeys::picture(index)));
}

void myQQuickView::syncLed()
{
    // A profile the keyboard has not received keeps its file: it is sent, not read back.
    if (!link || !currentProfile() || isUnsent(curProfile))
        return;
    // Only what the keyboard shows for the profile shown: a switch it did not take (or
    // one made on its own keys) would put another profile's lighting into this file. The
    // window follows a keyboard found on another profile.
    if (readKeyboardProfile() != curProfile || isUnsent(curProfile))
        return;
    uchar type = 0, brightness = 0, speed = 0, direction = 0, color = 0, bl0 = 0, bl1 = 0;
    const bool typeRead = link->hid_88H_GetLEDType(type, brightness, speed, direction, color, bl0, bl1);
    std::array<uchar, lighting::kColorBlock> block{};
    const bool colorsRead = link->hid_B0H_GetSevenColor(block.data());
    SettingValues read;
    if (typeRead) {
        unwrittenLighting = {}; // read from the keyboard just now: newer than a report
        read.append({profilekeys::ledType(), ledTypeList(type, brightness, speed, direction, color, bl0, bl1)});
    }
    if (colorsRead)
        read.append({profilekeys::colors(), lighting::colorsFromKeyboard(block.data())});
    // Both in one write; a keyboard showing what the profile holds writes nothing.
    keep(currentProfile(), read);
}
