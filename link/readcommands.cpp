// The commands that read a stored value back from the keyboard. Each runs its exchange
// on the calling thread. The answer report is pre-filled with the caller's values, so
// whatever the keyboard does not send keeps them.

#include "hid_thread.h"

#include "linklog.h"

using frame::makeReport;
using frame::makeRawReport;

namespace {
constexpr int kBlock128 = 128;
constexpr int kBlock64 = 64;
constexpr int kAnswer = frame::kParamOffset; // first answer byte

// Layout mode: bits 1 and 2 of answer byte 4 of 80H.
uchar layoutMode(uchar answerByte)
{
    return (answerByte >> 1) & 3;
}
} // namespace

bool Hid_Thread::hid_80H_GetFWVersion(ushort &version, uchar &mode_UsUk)
{
    if (runRead(makeReport(0x80), makeReport(0x80)) != ReadOutcome::Done)
        return false;
    version = ushort(answerReport[kAnswer] << 8 | answerReport[kAnswer + 1]);
    mode_UsUk = layoutMode(answerReport[kAnswer + 2]);
    return true;
}

bool Hid_Thread::hid_82H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3)
{
    const ReadOutcome outcome = runRead(makeReport(0x82), makeReport(0x82, {byte1, byte2, byte3, 0}));
    if (outcome == ReadOutcome::Busy)
        return false;
    byte1 = answerReport[kAnswer];
    byte2 = answerReport[kAnswer + 1];
    byte3 = answerReport[kAnswer + 2];
    return outcome == ReadOutcome::Done;
}

bool Hid_Thread::hid_84H_GetButtonSensitivity(uchar &sens1)
{
    const ReadOutcome outcome = runRead(makeReport(0x84), makeReport(0x84, {sens1, 0, 0, 0}));
    if (outcome == ReadOutcome::Busy)
        return false;
    sens1 = answerReport[kAnswer];
    return outcome == ReadOutcome::Done;
}

bool Hid_Thread::hid_88H_GetLEDType(uchar &type, uchar &brightness, uchar &speed,
                                    uchar &direction, uchar &color, uchar &bl0, uchar &bl1)
{
    const ReadOutcome outcome = runRead(
        makeReport(0x88),
        makeRawReport(0x88, {type, brightness, speed, direction, color, bl0, bl1}));
    if (outcome == ReadOutcome::Busy)
        return false;
    uchar *outputs[] = {&type, &brightness, &speed, &direction, &color, &bl0, &bl1};
    for (int i = 0; i < frame::kRawCount; ++i)
        *outputs[i] = answerReport[frame::kRawOffset + i];
    return outcome == ReadOutcome::Done;
}

bool Hid_Thread::hid_8CH_GetKeyMatrix_1(uchar *src128)
{
    return runRead(makeReport(0x8C), makeReport(0x8C), src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_8DH_GetKeyMatrix_2(uchar *src128)
{
    return runRead(makeReport(0x8D), makeReport(0x8D), src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_90H_GetMacroKey(uchar macroId, uchar *src128)
{
    const frame::Params params{0, macroId, 0, 0};
    return runRead(makeReport(0x90, params), makeReport(0x90, params), src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_92H_GetUserPicture(uchar index, uchar colorIndex, uchar *src128)
{
    const frame::Params params{0, index, colorIndex, 0};
    return runRead(makeReport(0x92, params), makeReport(0x92, params), src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_A1H_GetCurrentProfile(uchar &profileId)
{
    const ReadOutcome outcome = runRead(makeReport(0xA1), makeReport(0xA1));
    if (outcome == ReadOutcome::Busy)
        return false;
    profileId = answerReport[kAnswer];
    return outcome == ReadOutcome::Done;
}

void Hid_Thread::requestCurrentProfile()
{
    if (!waitIdle()) {
        qCDebug(lcLink) << "cmd Failed";
        return;
    }
    commandReport = makeReport(0xA1);
    answerReport = makeReport(0xA1);
    startTask([this] {
        frame::Report answer = makeReport(0xA1);
        const Outcome outcome = receiveFrame(0, &answer);
        emit currentProfileRead(int(answer[kAnswer]), outcome);
    });
}

bool Hid_Thread::hid_B0H_GetSevenColor(uchar *src64)
{
    return runRead(makeReport(0xB0), makeReport(0xB0), src64, kBlock64)
        == ReadOutcome::Done;
}
