#pragma once

#include <QMap>
#include <QString>

// Key name -> code from the shipped key-code definition, as the view builds it: the
// names real macro steps use.
const QMap<QString, quint8> &shippedKeyCodes();
