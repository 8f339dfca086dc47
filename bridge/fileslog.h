#pragma once

#include <QLoggingCategory>

// Why a file the utility keeps could not be written as it should.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
