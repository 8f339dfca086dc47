#pragma once

// While it lives, this thread is held to the permission bits of files even when it runs
// as root: root reads a file of mode 000 otherwise, and a test of an unreadable file
// would read it. The capabilities that pass over the bits are lowered, and raised again.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FilePermissionsHeld
{
public:
    FilePermissionsHeld()
    {
        if (::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct held[2] = {saved[0], saved[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        valid = ::syscall(SYS_capset, &header, held) == 0;
    }
    ~FilePermissionsHeld()
    {
        if (valid)
            ::syscall(SYS_capset, &header, saved);
    }
    FilePermissionsHeld(const FilePermissionsHeld &) = delete;
    FilePermissionsHeld &operator=(const FilePermissionsHeld &) = delete;

    bool isValid() const { return valid; }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0}; // 0: this thread
    __user_cap_data_struct saved[2]{};
    bool valid = false;
};
