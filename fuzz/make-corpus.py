#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/: the shipped
data files, small edge cases beside them, and scripted keyboard answers for the link.
Run it again after the shipped data or the keyboard's answers change."""

import shutil
from pathlib import Path

FUZZ = Path(__file__).resolve().parent
ROOT = FUZZ.parent
SETTING = ROOT / "modules" / "setting"
I18N = ROOT / "modules" / "i18n"
CORPUS = FUZZ / "corpus"

FAILS = 0xFF      # the call fails
TIMES_OUT = 0xFE  # a read times out


def text_seeds(target, seeds, shipped=()):
    folder = CORPUS / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for source in shipped:
        shutil.copyfile(source, folder / ("shipped-" + source.name))
    for name, content in seeds.items():
        data = content if isinstance(content, bytes) else content.encode("utf-8")
        (folder / name).write_bytes(data)


def report(data):
    """One answer or data report: its length, then its bytes."""
    return bytes([len(data)]) + bytes(data)


def answer(code, values=()):
    """A 9-byte answer report: report ID 0, the command code, then the values."""
    body = [0, code] + list(values)
    return report(body + [0] * (9 - len(body)))


def block(length, report_length, fill):
    """A block of `length` bytes in data reports of `report_length` bytes."""
    out = b""
    for start in range(0, length, report_length):
        n = min(report_length, length - start)
        out += report([(fill + start + i) & 0xFF for i in range(n)])
    return out


def read_answers(report_length=64, colors_fill=0x3F):
    """Every read command answered as the keyboard answers it, in the order the target
    asks: 80H, 82H, 84H, 88H, 8CH, 8DH, 90H, 92H, A1H, B0H."""
    blocks = lambda code, fill: answer(code) + block(128, report_length, fill)
    return (bytes([report_length])
            + answer(0x80, [0x01, 0x05, 0x02])
            + answer(0x82, [1, 0, 3])
            + answer(0x84, [7])
            + answer(0x88, [2, 60, 2, 0, 7, 224, 60])
            + blocks(0x8C, 0x29) + blocks(0x8D, 0x00) + blocks(0x90, 0x01) + blocks(0x92, 0x10)
            + answer(0xA1, [2])
            + answer(0xB0) + block(64, report_length, colors_fill))


def lighting_report(values):
    """A 12-byte notification: the seven lighting values in bytes 4 to 10."""
    return report([0x00, 0x08, 0x00, 0x00] + list(values) + [0x00])


def main():
    text_seeds("hardwaredefinition", {
        "other-layout.ini": "[common]\nkbLayoutType=2\nmaxMacro=300\nmaxProfile=12\n\n"
                            "[2]\ntotal_HW=2\ntotal_FW=128\n1=0, 0, 1, Esc, 0, 41\n2=Esc\n",
        "counts-lie.ini": "[0]\ntotal_HW=2147483647\ntotal_FW=-5\n1=0, 0, 1, \"Esc, F1\", 999, -41, 7, 8, 9\n",
        "empty.ini": "",
    }, [SETTING / "HWDef.bin"])
    text_seeds("keycodedefinition", {
        "one-each.ini": "[common]\nusbStr=A\nusbCode=4\n",
        "lengths-differ.ini": "[common]\nusbStr=A, B, \"C, D\", A\nusbCode=4, 5, 300, -1, 7\n",
    }, [SETTING / "KeyCodeDef.bin"])
    text_seeds("languagefile", {
        "counts-lie.ini": "[font]\nfamily=Arial\ntotal=2147483647\ncs=0\n\n[strings]\n1=OPTIONS\n\n"
                          "[msg]\n0=a\n3=\"b, c\"\n",
        "negative-total.ini": "[font]\ntotal=-1\ncs=7415920\n",
    }, sorted(I18N.glob("lang_*.ini")))
    picture = ", ".join(str(i % 256) for i in range(512))
    text_seeds("profile", {
        "pictures.ini": f"[userPicture]\n0={picture}\n1=1, 2, 3\n4=\n\n[combokey]\n0=1, 2\n127=300\n",
        "long-lists.ini": "[color]\nledType=" + ", ".join(["9"] * 20) + "\ncolor=" + ", ".join(["255"] * 100)
                          + "\n\n[keydefine0]\n0=" + ", ".join(["41"] * 10) + "\n\n[combokey]\n5=1, 2, 3, 4, 5\n",
        "utf16.ini": "[color]\nledType=2, 60\n".encode("utf-16"),
        "not-ini.bin": bytes(range(256)),
    }, [SETTING / "p1.bin"])
    text_seeds("configurationlist", {
        "background-web.ini": "[common]\ntotal=7\n6=http://example.invalid/a.png\n",
        "background-file.ini": "[common]\ntotal=8\n6=file:///dev/null\n7=1, 2\n",
        "counts-lie.ini": "[common]\ntotal=2147483647\n0=1\n",
    }, [SETTING / "apConfig.bin"])
    steps = ["A    [Down]", "100   [Delay]", "A      [Up]", "LShift    [Down]", "-5   [Delay]",
             "7000000   [Delay]", "Nothing    [Down]", "[Up]"]
    macro_steps = "".join(f"{i}={s}\n" for i, s in enumerate(steps))
    text_seeds("macrofile", {
        "steps.ini": f"[config]\nindex=0\ntotal={len(steps)}\nrepeat=1\ndid=0\n\n[macro]\n{macro_steps}",
        "beyond-cap.ini": "[config]\nindex=1\ntotal=100000\nrepeat=3\n\n[macro]\n0=A    [Down]\n",
        "slot-out-of-range.ini": "[config]\nindex=300\ntotal=-2\n",
    })
    text_seeds("macrosteps", {
        "steps.txt": "\n".join(steps),
        "short.txt": "[Down]\n\n    [Down]",
    })
    text_seeds("readanswers", {
        "answers.bin": read_answers(),
        "short-reports.bin": read_answers(report_length=9),
        "answers-fail.bin": bytes([64]) + answer(0x80, [1, 5, 0xFF]) + bytes([FAILS]) + answer(0x84)
                            + bytes([TIMES_OUT]) + answer(0x8C) + bytes([TIMES_OUT]),
        "oversized-answer.bin": bytes([64]) + report(range(40)) + report(range(200)),
    })
    text_seeds("notifications", {
        "lighting.bin": lighting_report([2, 60, 2, 0, 7, 224, 60]) + lighting_report([0x33] * 7),
        "read-errors.bin": bytes([FAILS]) + lighting_report([1] * 7) + bytes([TIMES_OUT])
                           + report([0x08] * 11) + report([0xFF] * 40),
    })


if __name__ == "__main__":
    main()
