#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// The INI text of a settings file holding `values`, by key ("color/ledType"), in the form
// Qt's settings class writes and reads back: sections and their keys in name order, the
// part of a key before its first '/' naming the section, keys and texts escaped the same
// way, lists as comma-separated texts, other kinds in the settings class's "@" forms.
// Reading the text back through the settings class gives the same values.
QByteArray settingsFileText(const QMap<QString, QVariant> &values);
