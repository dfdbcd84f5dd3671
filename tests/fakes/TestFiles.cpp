#include "fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

QString writeTestFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture %s", qPrintable(path));
    file.write(content);
    return path;
}

QByteArray windows1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QString BaseFolder::write(const QString& name, const QByteArray& content) const {
    const QString target = path(name);
    if (content == "@dir") {
        QDir().mkpath(target);
    } else if (content.startsWith("@link:")) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::link(QString::fromUtf8(content.mid(6)), target);
    } else {
        writeTestFile(target, content);
    }
    return target;
}
