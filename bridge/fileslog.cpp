/*
 * Defines the lcFiles logging category under the name valdrin.bridge.files.
 */
#include "fileslog.h"

Q_LOGGING_CATEGORY(lcFiles, "valdrin.bridge.files")
