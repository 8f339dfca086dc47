// Run once by libFuzzer before the first input of every target.

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {
// The readers warn about odd files; thousands of inputs a second would flood the output
// and slow the run. A fatal message still ends it, as a crash.
void dropUnlessFatal(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropUnlessFatal);
    return 0;
}
