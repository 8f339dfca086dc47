#pragma once

#include "hid_thread.h"

// The link with one keyboard entry whose interfaces the scripted hidapi answers. The
// entry is put back before every input: a failed open empties its path.
Hid_Thread &scriptedLink(quint32 reportLength);
