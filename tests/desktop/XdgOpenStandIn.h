#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// A stand-in `xdg-open` put first and alone on PATH for the life of the
// object: a shell script running `body` after noting its arguments, or, with
// an empty body, no xdg-open at all.
class XdgOpenStandIn {
public:
    explicit XdgOpenStandIn(const QByteArray& body) : oldPath_(qgetenv("PATH"))
    {
        if (!body.isEmpty()) {
            QFile script(dir_.filePath("xdg-open"));
            if (script.open(QIODevice::WriteOnly)) {
                // Only shell builtins: PATH holds nothing else.
                script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + QFile::encodeName(dir_.filePath("arguments"))
                             + "'\n" + body + "\n");
                script.close();
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
        qputenv("PATH", QFile::encodeName(dir_.path()));
    }
    ~XdgOpenStandIn() { qputenv("PATH", oldPath_); }
    XdgOpenStandIn(const XdgOpenStandIn&) = delete;
    XdgOpenStandIn& operator=(const XdgOpenStandIn&) = delete;

    // One line per argument of every call so far.
    QStringList arguments() const
    {
        QFile file(dir_.filePath("arguments"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};
