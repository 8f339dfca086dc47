#pragma once

#include <QtTest>

// How long a test waits for what is not the figure under test: a window to show, a
// process to end, the virtual keyboard to be opened, a file to be written. The machines
// the tests run on are shared and noisy (a build may run beside them), and such a wait
// only ever gives up on a run that fails anyway: it is generous, and costs a passing run
// nothing. A figure (a reply within 0.6 s, a follow within a second) keeps its own bound.
constexpr int kPatienceMs = 60000;

// Qt's waiting checks give up after 5 s unless told otherwise; here they are patient.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kPatienceMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, kPatienceMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, kPatienceMs)
