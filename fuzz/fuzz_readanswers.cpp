// The answers of every read command: answer reports and data reports of any length and
// content, calls that fail or time out at any point, and any data report length.

#include "firmwareversion.h"
#include "keyboardscript.h"
#include "lightingblocks.h"
#include "scriptedlink.h"

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    keyboardscript::start(data, size);
    // The first byte stands for the data report length of the keyboard's description.
    Hid_Thread &link = scriptedLink(keyboardscript::nextByte());

    ushort version = 0;
    uchar layout = 0;
    link.hid_80H_GetFWVersion(version, layout);
    (void)firmwareVersionText(version);
    if (layout > 3) // two bits of the answer
        std::abort();

    uchar b1 = 0, b2 = 0, b3 = 0;
    link.hid_82H_GetKeyboardoption(b1, b2, b3);
    uchar sensitivity = 0;
    link.hid_84H_GetButtonSensitivity(sensitivity);
    uchar v[7] = {};
    link.hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);

    std::array<uchar, 128> block{};
    link.hid_8CH_GetKeyMatrix_1(block.data());
    link.hid_8DH_GetKeyMatrix_2(block.data());
    link.hid_90H_GetMacroKey(3, block.data());
    link.hid_92H_GetUserPicture(1, 2, block.data());
    uchar profile = 0;
    link.hid_A1H_GetCurrentProfile(profile);
    std::array<uchar, lighting::kColorBlock> colors{};
    if (link.hid_B0H_GetSevenColor(colors.data()))
        (void)lighting::colorsFromKeyboard(colors.data());
    return 0;
}
