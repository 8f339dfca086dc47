/*
 * Keeps and answers for the keyboard's firmware state. command() stores the report as the last
 * command, drops any half-received block and clears the sent flag. It then either applies the
 * parameters at once or arms receive() for a block that data() assembles from later data reports.
 * answer() builds the feature-get reply from that last command: fixed fields for the status codes,
 * otherwise an echo plus the block from blockFor(). answered() marks the block as sent, so it is
 * withheld until the next command.
 */
#include "firmware.h"

#include <algorithm>
#include <cstring>

namespace vkb {

namespace {

// Compared byte for byte with parameters 0-6 of a 0FH; any other sequence leaves the boot-loader
// flag as it was.
constexpr std::array<uint8_t, 7> kBootLoaderEntry{0x49, 0x53, 0x50, 0x5A, 0xA5, 0x55, 0xAA};
// Half of a 256-byte matrix, one colour plane of a 512-byte picture, and one whole 128-byte macro.
constexpr size_t kHalf = 128;

// Byte 0 is the report ID and byte 1 the command code, so parameter n sits at byte 2 + n.
uint8_t param(const CommandReport &report, int n)
{
    return report[2 + n];
}

} // namespace

std::array<uint8_t, 7> lightingBytes(const Lighting &l)
{
    return {l.type, l.brightness, l.speed, l.direction, l.color, l.bl0, l.bl1};
}

// Reads seven bytes from v in the field order of lightingBytes, which is the layout of the 08H
// parameters.
Lighting lightingFrom(const uint8_t *v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

ProfileMemory factoryProfileMemory()
{
    ProfileMemory memory;
    // The wave effect at brightness 60, speed 2, colour 7, the backlight off at brightness
    // 7, speed position 4, colour 7, wheel 1.
    memory.lighting = {0x02, 60, 2, 0, 7, 0xE0, 0x3C};
    // Red, orange, yellow, green, cyan, blue, violet, in the keyboard's 0-63 scale.
    constexpr std::array<uint8_t, 21> colors{63, 0, 0, 63, 32, 0, 63, 63, 0, 0, 63, 0,
                                             0, 63, 63, 0, 0, 63, 32, 0, 63};
    // The 21 colour bytes fill the start of the 64-byte table; the rest stay zero.
    std::copy(colors.begin(), colors.end(), memory.sevenColors.begin());
    return memory;
}

Firmware::Firmware()
{
    profiles.fill(factoryProfileMemory());
}

// A new command always abandons an unfinished block, so data reports left over from an earlier
// command are ignored.
void Firmware::command(const CommandReport &report)
{
    last_ = report;
    blockSent_ = false;
    incoming_.reset();
    const uint8_t p0 = param(report, 0);
    const uint8_t p1 = param(report, 1);
    const uint8_t p2 = param(report, 2);
    switch (report[1]) {
    case 0x02:
        options = {p0, p1, p2};
        break;
    case 0x04:
        sensitivity = p0;
        break;
    case 0x08:
        active().lighting = lightingFrom(&report[2]);
        break;
    case 0x09:
        ++stopMacroCount;
        break;
    case 0x0C:
        receive(kHalf, [](Firmware &f) { return f.active().keyMatrix.data(); });
        break;
    case 0x0D:
        receive(kHalf, [](Firmware &f) { return f.active().keyMatrix.data() + kHalf; });
        break;
    case 0x0F:
        if (std::equal(kBootLoaderEntry.begin(), kBootLoaderEntry.end(), &report[2]))
            inBootLoader = true;
        break;
    case 0x10:
        // Parameter 1 picks the macro; any byte value is in range because there are 256 macros.
        receive(kHalf, [](Firmware &f) { return f.macros[param(f.last_, 1)].data(); });
        break;
    case 0x12:
        // A picture index of 5 or more, or a colour index of 4 or more, gives null, so the 128
        // bytes are still taken but dropped. For example, picture 2 colour 3 lands at offset 384
        // of picture 2.
        receive(kHalf, [](Firmware &f) -> uint8_t * {
            const uint8_t picture = param(f.last_, 1);
            const uint8_t color = param(f.last_, 2);
            if (picture >= f.active().pictures.size() || color >= 4)
                return nullptr;
            return f.active().pictures[picture].data() + color * kHalf;
        });
        break;
    case 0x13:
        // restoreFactoryMemory leaves recoveryRequested alone, so the flag stays set until a new
        // Firmware replaces this one.
        if (p0 == 0xFF && p1 == 0x1F) {
            restoreFactoryMemory();
            recoveryRequested = true;
        }
        break;
    case 0x1C:
        receive(kHalf, [](Firmware &f) { return f.active().comboMatrix.data(); });
        break;
    case 0x1D:
        receive(kHalf, [](Firmware &f) { return f.active().comboMatrix.data() + kHalf; });
        break;
    case 0x21:
        // An out-of-range profile number is ignored and the active profile stays as it was.
        if (p0 < profiles.size())
            activeProfile = p0;
        break;
    case 0x30:
        receive(64, [](Firmware &f) { return f.active().sevenColors.data(); });
        break;
    default:
        break;
    }
}

void Firmware::receive(size_t length, Destination destination)
{
    incoming_ = Incoming{destination, length, {}};
}

// Without an armed block the chunk is dropped. Bytes past the block's length are discarded. For
// example, a 128-byte block from 64-byte chunks completes on the second chunk, and a 64-byte block
// completes on the first.
void Firmware::data(const DataChunk &chunk)
{
    if (!incoming_)
        return;
    const size_t take = std::min(chunk.size(), incoming_->length - incoming_->received.size());
    incoming_->received.insert(incoming_->received.end(), chunk.begin(), chunk.begin() + take);
    if (incoming_->received.size() < incoming_->length)
        return;
    // The destination is looked up only now, so it uses the active profile at completion.
    if (uint8_t *target = incoming_->destination(*this))
        std::memcpy(target, incoming_->received.data(), incoming_->length);
    incoming_.reset();
}

void Firmware::dropIncompleteBlock()
{
    incoming_.reset();
}

// Each read code returns what the matching write code stores, such as 8CH for 0CH. Unknown codes
// give an empty block, which means none is sent.
Bytes Firmware::blockFor(uint8_t code) const
{
    const ProfileMemory &p = active();
    switch (code) {
    case 0x8C:
        return Bytes(p.keyMatrix.begin(), p.keyMatrix.begin() + kHalf);
    case 0x8D:
        return Bytes(p.keyMatrix.begin() + kHalf, p.keyMatrix.end());
    case 0x90: {
        const auto &m = macros[param(last_, 1)];
        return Bytes(m.begin(), m.end());
    }
    case 0x92: {
        const uint8_t picture = param(last_, 1);
        const uint8_t color = param(last_, 2);
        // An out-of-range picture or colour reads back as 128 zeros rather than failing.
        if (picture >= p.pictures.size() || color >= 4)
            return Bytes(kHalf, 0);
        const auto first = p.pictures[picture].begin() + color * kHalf;
        return Bytes(first, first + kHalf);
    }
    case 0xB0:
        return Bytes(p.sevenColors.begin(), p.sevenColors.end());
    default:
        return {};
    }
}

Firmware::Answer Firmware::answer() const
{
    // The answer always follows the most recent command report; other bytes of the fixed answers
    // stay zero.
    const uint8_t code = last_[1];
    Answer a;
    a.report[1] = code;
    switch (code) {
    case 0x80:
        a.report[2] = uint8_t(version >> 8);
        a.report[3] = uint8_t(version & 0xFF);
        a.report[4] = layoutByte;
        break;
    case 0x82:
        std::copy(options.begin(), options.end(), &a.report[2]);
        break;
    case 0x84:
        a.report[2] = sensitivity;
        break;
    case 0x88: {
        const auto values = lightingBytes(active().lighting);
        std::copy(values.begin(), values.end(), &a.report[2]);
        break;
    }
    case 0xA1:
        a.report[2] = activeProfile;
        break;
    default:
        // Block reads echo their parameters; anything else echoes the whole command.
        a.report = last_;
        a.report[0] = 0;
        // After answered() the echo is still given but the block is not, until command() clears
        // blockSent_.
        if (!blockSent_)
            a.block = blockFor(code);
        break;
    }
    return a;
}

void Firmware::answered()
{
    blockSent_ = true;
}

// The version, layout byte, boot-loader and recovery flags and the stop-macro count survive this
// reset.
void Firmware::restoreFactoryMemory()
{
    options = {};
    sensitivity = 0;
    activeProfile = 0;
    profiles.fill(factoryProfileMemory());
    for (auto &m : macros)
        m.fill(0);
    incoming_.reset();
}

} // namespace vkb
