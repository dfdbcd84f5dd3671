#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Writes content to path, creating its folders; a fixture that cannot be written ends the test run.
QString writeTestFile(const QString& path, const QByteArray& content);

// Text as a Windows program would have saved it.
QByteArray windows1251(const QString& text);

// A temporary base folder with files written by the test. "@dir" as content makes a folder,
// "@link:TARGET" a symbolic link.
class BaseFolder {
public:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    QString write(const QString& name, const QByteArray& content) const;
};
