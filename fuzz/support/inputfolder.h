#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// A fresh folder for one fuzz input, removed when done.
//
// The settings class keeps parsed files in a process-wide cache and trusts a cached file
// whose size and time stamp look unchanged: two inputs of the same size written within
// one millisecond to the same name would both read as the first. Every input therefore
// gets paths no earlier input had.
class InputFolder
{
public:
    InputFolder();
    ~InputFolder();
    InputFolder(const InputFolder &) = delete;
    InputFolder &operator=(const InputFolder &) = delete;

    QString path() const { return folder; } // with a trailing separator

    // Writes the input to `relativeName` inside the folder (creating its subfolders);
    // the file's path.
    QString write(const QString &relativeName, const uint8_t *data, size_t size) const;

private:
    QString folder;
};
