// A file's bytes as they lie on the disk; none when it cannot be read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace xiaoxi::testing {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace xiaoxi::testing
