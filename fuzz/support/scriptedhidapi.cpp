// The hidapi calls the link makes, answered from the fuzz input through keyboardscript.
// Every open gets a handle of its own that its close frees, so a handle used after its
// close, or closed twice, is caught by AddressSanitizer.

#include "keyboardscript.h"

#include <hidapi/hidapi.h>

struct hid_device_ {
    bool nonBlocking = false;
};

namespace {
// Reads the handle, so that a handle used after its close is caught.
void checkOpen(const hid_device *device)
{
    [[maybe_unused]] volatile bool read = device->nonBlocking;
}
} // namespace

extern "C" {

hid_device *hid_open_path(const char *)
{
    if (keyboardscript::usedUp()) {
        keyboardscript::openRefused();
        return nullptr;
    }
    return new hid_device_;
}

void hid_close(hid_device *device)
{
    if (!device)
        return;
    checkOpen(device);
    delete device;
}

int hid_set_nonblocking(hid_device *device, int nonblock)
{
    checkOpen(device);
    device->nonBlocking = nonblock != 0;
    return 0;
}

// What the link sends carries no keyboard bytes: it goes through while the input lasts.
int hid_send_feature_report(hid_device *device, const unsigned char *, size_t length)
{
    checkOpen(device);
    return keyboardscript::usedUp() ? -1 : int(length);
}

int hid_write(hid_device *device, const unsigned char *, size_t length)
{
    checkOpen(device);
    return keyboardscript::usedUp() ? -1 : int(length);
}

int hid_get_feature_report(hid_device *device, unsigned char *data, size_t length)
{
    checkOpen(device);
    return keyboardscript::deliver(data, length, false);
}

int hid_read_timeout(hid_device *device, unsigned char *data, size_t length, int)
{
    checkOpen(device);
    return keyboardscript::deliver(data, length, true);
}

hid_device_info *hid_enumerate(unsigned short, unsigned short)
{
    return nullptr;
}

void hid_free_enumeration(hid_device_info *)
{
}

const wchar_t *hid_error(hid_device *)
{
    return L"scripted keyboard: input used up";
}

} // extern "C"
