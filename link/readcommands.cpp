// The commands that read a stored value back from the keyboard. Each waits for its
// exchange in the link's queue, at most kReadWaitMs. The answer report is pre-filled with
// the caller's values, so whatever the keyboard does not send keeps them, and a read
// given up leaves them all.

#include "hid_thread.h"

using frame::makeReport;
using frame::makeRawReport;

namespace {
constexpr int kBlock128 = 128;
constexpr int kBlock64 = 64;
// Answer bytes are read from the same offset the command's parameters are written at.
constexpr int kAnswer = frame::kParamOffset; // first answer byte

// Layout mode: bits 1 and 2 of answer byte 4 of 80H.
uchar layoutMode(uchar answerByte)
{
    // For answer byte 0x0C (binary 1100) the shift gives 110 and the mask keeps 10, so the mode is
    // 2; it is always 0 to 3.
    return (answerByte >> 1) & 3;
}
} // namespace

bool Hid_Thread::hid_80H_GetFWVersion(ushort &version, uchar &mode_UsUk)
{
    frame::Report answer = makeReport(0x80);
    // On any outcome but Done it returns before touching the outputs, so the caller's version and
    // mode stay.
    if (runRead(makeReport(0x80), answer) != ReadOutcome::Done)
        return false;
    // The version is big-endian: bytes 0x01 then 0x23 give 0x0123.
    version = ushort(answer[kAnswer] << 8 | answer[kAnswer + 1]);
    mode_UsUk = layoutMode(answer[kAnswer + 2]);
    return true;
}

bool Hid_Thread::hid_82H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3)
{
    // The answer is pre-filled with the caller's three bytes, so they are written back unchanged
    // wherever the read did not replace the answer, even when false is returned.
    frame::Report answer = makeReport(0x82, {byte1, byte2, byte3, 0});
    const ReadOutcome outcome = runRead(makeReport(0x82), answer);
    byte1 = answer[kAnswer];
    byte2 = answer[kAnswer + 1];
    byte3 = answer[kAnswer + 2];
    return outcome == ReadOutcome::Done;
}

bool Hid_Thread::hid_84H_GetButtonSensitivity(uchar &sens1)
{
    frame::Report answer = makeReport(0x84, {sens1, 0, 0, 0});
    const ReadOutcome outcome = runRead(makeReport(0x84), answer);
    sens1 = answer[kAnswer];
    return outcome == ReadOutcome::Done;
}

bool Hid_Thread::hid_88H_GetLEDType(uchar &type, uchar &brightness, uchar &speed,
                                    uchar &direction, uchar &color, uchar &bl0, uchar &bl1)
{
    // The seven values are pre-filled raw, at the offset the loop below reads them back from,
    // while the command itself is a plain 88H report.
    frame::Report answer = makeRawReport(0x88, {type, brightness, speed, direction, color, bl0, bl1});
    const ReadOutcome outcome = runRead(makeReport(0x88), answer);
    uchar *outputs[] = {&type, &brightness, &speed, &direction, &color, &bl0, &bl1};
    for (int i = 0; i < frame::kRawCount; ++i)
        *outputs[i] = answer[frame::kRawOffset + i];
    return outcome == ReadOutcome::Done;
}

bool Hid_Thread::hid_8CH_GetKeyMatrix_1(uchar *src128)
{
    frame::Report answer = makeReport(0x8C);
    // src128 is overwritten only when the read's exchange ended; a read given up leaves all 128
    // caller bytes.
    return runRead(makeReport(0x8C), answer, src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_8DH_GetKeyMatrix_2(uchar *src128)
{
    frame::Report answer = makeReport(0x8D);
    return runRead(makeReport(0x8D), answer, src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_90H_GetMacroKey(uchar macroId, uchar *src128)
{
    // The macro id goes in the second parameter byte; the same params go in the command and
    // pre-fill the answer.
    const frame::Params params{0, macroId, 0, 0};
    frame::Report answer = makeReport(0x90, params);
    return runRead(makeReport(0x90, params), answer, src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_92H_GetUserPicture(uchar index, uchar colorIndex, uchar *src128)
{
    const frame::Params params{0, index, colorIndex, 0};
    frame::Report answer = makeReport(0x92, params);
    return runRead(makeReport(0x92, params), answer, src128, kBlock128) == ReadOutcome::Done;
}

bool Hid_Thread::hid_A1H_GetCurrentProfile(uchar &profileId)
{
    frame::Report answer = makeReport(0xA1);
    if (runRead(makeReport(0xA1), answer) != ReadOutcome::Done)
        return false;
    profileId = answer[kAnswer];
    return true;
}

void Hid_Thread::requestCurrentProfile()
{
    // Queued without waiting and without runRead's stuck check. The byte is emitted whatever the
    // outcome, so receivers must check the outcome first.
    startTask([this] {
        frame::Report answer = makeReport(0xA1);
        const Outcome outcome = receiveFrame(makeReport(0xA1), answer, nullptr, 0);
        emit currentProfileRead(int(answer[kAnswer]), outcome);
        return outcome;
    });
}

bool Hid_Thread::hid_B0H_GetSevenColor(uchar *src64)
{
    frame::Report answer = makeReport(0xB0);
    // The one read here with a 64-byte block.
    return runRead(makeReport(0xB0), answer, src64, kBlock64) == ReadOutcome::Done;
}
