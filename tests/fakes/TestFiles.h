#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Writes content to path, creating its folders; a fixture that cannot be written ends the test run.
QString writeTestFile(const QString& path, const QByteArray& content);

// Text as a Windows program would have saved it.
QByteArray windows1251(const QString& text);

// Makes path a file that opens for no reader, or opens and fails every read, for as long as the
// returned hold lives: on Linux a link to a file whose reads fail, on Windows a file that this
// process holds open without sharing.
std::shared_ptr<void> makeUnreadable(const QString& path);

// A temporary base folder with files written by the test. "@dir" as content makes a folder,
// "@link:TARGET" a symbolic link, "@unreadable" a file that cannot be read.
class BaseFolder {
public:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    QString write(const QString& name, const QByteArray& content) const;

private:
    mutable std::vector<std::shared_ptr<void>> held_;
};
