#pragma once

#include "support/SocketClient.h"

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <optional>

// A headless Chromium driven over its DevTools protocol on loopback: the test's phones are its
// pages. Each call waits for its answer (DriverTimeout at most); a call that fails or gets no
// answer says why in the log and returns nothing.
class DevTools {
public:
    // The installed browser, empty when there is none.
    static QString browserProgram();

    DevTools() = default;
    ~DevTools();
    DevTools(const DevTools&) = delete;
    DevTools& operator=(const DevTools&) = delete;

    // Starts the browser with a profile of its own in a temporary folder and connects to it.
    bool start(const QString& program);

    // A command and its result; nothing when it failed. sessionId names a page attached in flat
    // mode, or none for the browser itself.
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {},
                                    const QString& sessionId = {});

private:
    // Keeps the answers among the messages that came since the last look.
    void collectAnswers();

    QTemporaryDir profile_;
    QProcess browser_;
    std::optional<testsupport::SocketClient> socket_;
    // How many of the socket's messages have been looked at.
    std::size_t messagesRead_ = 0;
    QList<QJsonObject> received_;
    int nextId_ = 1;
};

// A page of the browser, in a browser context of its own so that pages share no storage: each
// is a phone of its own.
class BrowserPage {
public:
    explicit BrowserPage(DevTools& tools) : tools_(tools) {}

    // Opens a blank page on a phone's screen (360 × 640).
    bool open();
    bool navigate(const QString& url);
    // Opens the page's address again, as a reload does.
    bool reload();
    // The value of a JavaScript expression; undefined when it threw or failed.
    QJsonValue evaluate(const QString& expression);
    QImage screenshot();

private:
    DevTools& tools_;
    QString session_;
    QString url_;
};
