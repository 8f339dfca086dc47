.pragma library

// The scene's strings until a language is loaded: entry 0 is the font family, entry k
// is string number k of the language files.
const table = [
    "Arial", // 0
    "OPTIONS", // 1
    "LOOP", // 2
    "SPEED", // 3
    "BRIGHTNESS", // 4
    "DIRECTION", // 5
    "PAINTING", // 6
    "EFFECTS", // 7
    "USER DEFINE 1", // 8
    "USER DEFINE 2", // 9
    "USER DEFINE 3", // 10
    "USER DEFINE 4", // 11
    "USER DEFINE 5", // 12
    "STATIC", // 13
    "BREATHING", // 14
    "WAVE", // 15
    "INDUCTION DARKEN", // 16
    "MARQUEE", // 17
    "RIPPLE", // 18
    "INDUCTION BRIGHTEN", // 19
    "NEON", // 20
    "MARQUEE COLORFUL", // 21
    "RAINING", // 22
    "MARQUEE CIRCLE", // 23
    "SPOTLIGHT", // 24
    "ROTATION", // 25
    "SKIN", // 26
    "SOUND", // 27
    "ANIMATED", // 28
    "LANGUAGE", // 29
    "BACKGROUND", // 30
    "ON", // 31
    "OFF", // 32
    "TEXT", // 33
    "SIZE", // 34
    "COLOR", // 35
    "BRIGHTNESS", // 36
    "NORMAL", // 37
    "LARGER", // 38
    "SKIN 1", // 39
    "SKIN 2", // 40
    "SKIN 3", // 41
    "SKIN 4", // 42
    "SKIN 5", // 43
    "MACRO", // 44
    "ACTION", // 45
    "KEYBOARD", // 46
    "MOUSE", // 47
    "MEDIA", // 48
    "COMBO KEY", // 49
    "MACRO", // 50
    "LEFT", // 51
    "RIGHT", // 52
    "MIDDLE", // 53
    "B4", // 54
    "B5", // 55
    "NEXT TRACK", // 56
    "PREVIOUS TRACK", // 57
    "STOP", // 58
    "PLAY / PAUSE", // 59
    "MUTE", // 60
    "VOLUME UP", // 61
    "VOLUME DOWN", // 62
    "MEDIA SELECT", // 63
    "MAIL", // 64
    "CALCULATOR", // 65
    "MY COMPUTER", // 66
    "WWW SEARCH", // 67
    "WWW HOME", // 68
    "WWW BACK", // 69
    "WWW FORWARD", // 70
    "WWW STOP", // 71
    "WWW REFRESH", // 72
    "WWW FAVORITES", // 73
    "KEY", // 74
    "MACRO", // 75
    "COLOR", // 76
    "RESET", // 77
    "CANCEL", // 78
    "GAMING MODE", // 79
    "DELETE", // 80
    "CUT", // 81
    "PASTE", // 82
    "COPY", // 83
    "LOAD", // 84
    "SAVE", // 85
    "BACKLIGHTING", // 86
    "LED POWER ON", // 87
    "TWINKLING", // 88
    "GLIDING", // 89
    "FINGER MOVING", // 90
    "VERTICAL FLIPPING", // 91
    "YO-YO", // 92
    "FIRE KEY", // 93
    "TRIPLE CLICK", // 94
    "DPI SWITCH", // 95
    "NORMAL PLAY", // 96
    "TIMES", // 97
    "ALWAYS REPEAT", // 98
    "REPEAT ON PRESSED", // 99
    "POLLING RATE", // 100
    "CURSOR SPEED", // 101
    "VERTICAL SCROLL SPEED", // 102
    "DOUBLE CLICK SPEED", // 103
    "DPI LEVEL", // 104
    "DPI INDICATOR LED", // 105
    "DEFAULT", // 106
    "APPLY", // 107
    "SCROLL SWAP", // 108
    "SCROLL UP", // 109
    "SCROLL DOWN", // 110
    "LED CONTROL", // 111
    "RENAME", // 112
    "ALL RESET", // 113
    "ALL SAVE", // 114
    "Macro runs one-time after pressing the button", // 115
    "Macro runs endless loop until button is released", // 116
    "Macro runs endless loop until any button is pressed", // 117
    "MOUSE【 %1 】", // 118
    "BACKWARD", // 119
    "FORWARD", // 120
    "BACK", // 121
    "KEY【 PRESS ANY 】", // 122
    "KEY 【 %1 】", // 123
    "DELAY【 %1 】ms", // 124
    "[Down]", // 125
    "[Up]", // 126
    "[Delay]", // 127
    "Add the key: pressed, then released", // 128
    "Add the delay", // 129
    "Add the mouse button: pressed, then released", // 130
    "Record keys into the chosen macro", // 131
    "Stop recording and save", // 132
    "PRESS A KEY", // 133
    "RECORD DELAYS", // 134
    "RECORDING: %1 STEP", // 135
    "RECORDING: %1 STEPS", // 136
    "The macro %1 could not be saved.", // 137
    "Another macro is already called %1.", // 138
    "The macro %1 could not be renamed to %2.", // 139
    "%1 was reset.", // 140
    "%1 was loaded from the file.", // 141
    "UNDO", // 142
    "%1 is back as it was.", // 143
    "%1 could not be put back.", // 144
    "Tick %1 (below the keyboard) to change what the keys do.", // 145
    "CONNECTED", // 146
    "NOT CONNECTED", // 147
    "NOT ANSWERING", // 148
    "Settings", // 149
    "Minimise", // 150
    "Close", // 151
    "LOADING ......", // 152
    "KEYS", // 153
    "COMBO KEYS", // 154
    "The macro this key plays", // 155
    "Keep these keys", // 156
    "Press or drag to pick a colour", // 157
    "To the right", // 158
    "To the left", // 159
    "Click: the keyboard's profile. Right-click: %1, %2, %3", // 160
    "Colour %1: %2, %3, %4", // 161
    "Keyboard", // 162
    "Delay in ms", // 163
    "Press Enter, then the key to assign", // 164
    "Profile %1 of the keyboard", // 165
    "Colour %1", // 166
    "AUTOSTART", // 167
    "Start with the desktop, in the tray", // 168
    "AUTOMATIC PROFILES", // 169
    "Profiles that follow the program in front", // 170
    "FOLLOW THE WINDOW IN FRONT", // 171
    "OTHER WINDOWS", // 172
    "KEEP", // 173
    "WINDOW", // 174
    "ADD", // 175
    "Add a rule: this profile while the window you came from is in front", // 176
    "WINDOW CLASS", // 177
    "PROFILE", // 178
    "None yet: bring a program to the front, then come back here", // 179
    "This desktop does not say which window is in front: the rules do nothing.", // 180
    "In a Wayland session only the windows of X11 programs are seen; the others leave the profile as it is.", // 181
    "Remove the rule for %1" // 182
]
