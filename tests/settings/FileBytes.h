#pragma once
// A settings file's bytes, read and written whole by the tests.
#include "ProfileFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A settings file in a folder of its own, made afresh for each case.
class ScratchSettingsFile {
public:
    QString path() const { return inFolder("quorvel.ini"); }
    QString inFolder(const QString& name) const { return dir_.filePath(name); }
    // The file holding `content`, or no file at all for a null content.
    ProfileFile fresh(const QByteArray& content) const
    {
        QFile::remove(path());
        if (!content.isNull())
            writeAll(path(), content);
        return ProfileFile(path().toStdString());
    }

private:
    QTemporaryDir dir_;
};
