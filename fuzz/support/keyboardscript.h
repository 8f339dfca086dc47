#pragma once

#include <cstddef>
#include <cstdint>

// What the keyboard sends during one fuzz input, taken from the input in the order the
// link asks for it. Each answer report and each data or notification report is one
// length byte followed by that many bytes (cut to the buffer the link offers); the
// length byte kFails makes that call fail, kTimesOut makes a read time out.
// Once the input is used up every call fails and no interface opens, so every exchange
// ends and the listener ends as after a removal.
namespace keyboardscript {

constexpr uint8_t kFails = 0xFF;
constexpr uint8_t kTimesOut = 0xFE;

void start(const uint8_t *data, size_t size);

bool usedUp();
// The next byte of the input, 0 when it is used up.
uint8_t nextByte();
// Fills a report the link reads: the hidapi result (bytes given, 0 timed out, -1 failed).
int deliver(uint8_t *buffer, size_t length, bool mayTimeOut);

// An open refused because the input is used up: the listener's end.
void openRefused();
void waitForRefusedOpen();

} // namespace keyboardscript
