/*
 * Drives a headless Chromium through its DevTools protocol. DevTools starts the process, reads the
 * port and socket path from a file in the profile, connects, and then pairs numbered commands with
 * their answers. BrowserPage builds on that: it opens a page in its own browser context and sends
 * its commands with that page's session id. start() must succeed before a page is opened, and
 * open() before the page is used.
 */
#include "DevTools.h"

#include "XDriver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

namespace {

// What the browser wrote to its error output, for the log when it does not start.
constexpr auto BrowserLog = "browser.log";

} // namespace

QString DevTools::browserProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

// Asks the browser to quit when the socket is open, and kills it if it still runs after
// DriverTimeout. Waiting here lets the process end before the members it uses, such as its profile
// folder, are destroyed.
DevTools::~DevTools() {
    if (browser_.state() == QProcess::NotRunning)
        return;
    if (socket_ && socket_->state() == testsupport::SocketClient::State::Open)
        call(QStringLiteral("Browser.close"));
    if (!browser_.waitForFinished(DriverTimeout)) {
        browser_.kill();
        browser_.waitForFinished();
    }
}

// True once the socket is open. After a failure the browser may still be running; the destructor
// ends it.
bool DevTools::start(const QString& program) {
    if (!profile_.isValid())
        return false;
    browser_.setStandardOutputFile(QProcess::nullDevice());
    browser_.setStandardErrorFile(profile_.filePath(BrowserLog));
    // root needs --no-sandbox; the rest keeps the browser from reaching for any address but the
    // test's own.
    browser_.start(program, {"--headless=new", "--remote-debugging-port=0",
                             "--user-data-dir=" + profile_.path(), "--no-first-run",
                             "--no-default-browser-check", "--no-sandbox",
                             "--disable-background-networking", "--disable-component-update",
                             "--disable-sync", "--disable-default-apps", "about:blank"});
    if (!browser_.waitForStarted(DriverTimeout)) {
        qWarning("%s did not start", qPrintable(program));
        return false;
    }
    // The browser writes its port and the browser's socket path once it listens.
    QStringList active;
    // The wait also ends when the browser exits, so a true result does not prove that the port is
    // known; the size check below does. While the browser runs, a file with fewer than two lines
    // is read again.
    const bool listening = waitFor(
        [&] {
            QFile file(profile_.filePath(QStringLiteral("DevToolsActivePort")));
            if (browser_.state() == QProcess::NotRunning || !file.open(QIODevice::ReadOnly))
                return browser_.state() == QProcess::NotRunning;
            active = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            return active.size() >= 2;
        },
        "the browser's DevTools port");
    if (!listening || active.size() < 2) {
        QFile log(profile_.filePath(BrowserLog));
        if (log.open(QIODevice::ReadOnly))
            qWarning("the browser did not listen: %s", log.readAll().right(2000).constData());
        return false;
    }
    testsupport::SocketOptions options;
    options.port = active[0].toUShort();
    options.target = active[1].toStdString();
    socket_.emplace(options);
    const bool connected =
        waitFor([&] { return socket_->state() != testsupport::SocketClient::State::Connecting; },
                "the browser's DevTools socket");
    if (connected && socket_->state() != testsupport::SocketClient::State::Open)
        qWarning("the browser's DevTools socket did not open (handshake status %d)",
                 socket_->handshakeStatus());
    return connected && socket_->state() == testsupport::SocketClient::State::Open;
}

// The count covers events too, so no message is parsed twice: with 3 read, a new event and a new
// answer raise it to 5 and add one entry to received_.
void DevTools::collectAnswers() {
    for (const std::string& text : socket_->messagesAfter(messagesRead_)) {
        ++messagesRead_;
        const QJsonObject message =
            QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
        // Events come unasked; only answers are waited for.
        if (message.contains(QLatin1String("id")))
            received_.append(message);
    }
}

// Sends one command and waits for the answer with its id. Needs the socket that start() creates. A
// timeout and an error answer are both logged and give nullopt; an answer without results gives an
// empty object.
std::optional<QJsonObject> DevTools::call(const QString& method, const QJsonObject& params,
                                          const QString& sessionId) {
    const int id = nextId_++;
    QJsonObject command{{"id", id}, {"method", method}, {"params", params}};
    if (!sessionId.isEmpty())
        command.insert(QLatin1String("sessionId"), sessionId);
    socket_->sendText(QJsonDocument(command).toJson(QJsonDocument::Compact).toStdString());
    QJsonObject answer;
    const bool answered = QTest::qWaitFor(
        [&] {
            collectAnswers();
            for (qsizetype i = 0; i < received_.size(); ++i)
                if (received_[i][QLatin1String("id")].toInt() == id) {
                    // Taken out, so received_ keeps just the answers to other ids, such as one
                    // that came after its call had timed out.
                    answer = received_.takeAt(i);
                    return true;
                }
            return false;
        },
        DriverTimeout);
    if (!answered) {
        qWarning("%s got no answer", qPrintable(method));
        return std::nullopt;
    }
    if (answer.contains(QLatin1String("error"))) {
        qWarning("%s failed: %s", qPrintable(method),
                 QJsonDocument(answer[QLatin1String("error")].toObject()).toJson().constData());
        return std::nullopt;
    }
    return answer[QLatin1String("result")].toObject();
}

// Each step needs the id from the one before: context, then target, then session. The separate
// context keeps cookies and storage apart from those of other contexts.
bool BrowserPage::open() {
    const auto context = tools_.call(QStringLiteral("Target.createBrowserContext"));
    if (!context)
        return false;
    const auto target =
        tools_.call(QStringLiteral("Target.createTarget"),
                    {{"url", "about:blank"}, {"browserContextId", (*context)["browserContextId"]}});
    if (!target)
        return false;
    // Flattened sessions share the one socket and are told apart by the sessionId that call()
    // adds.
    const auto attached = tools_.call(QStringLiteral("Target.attachToTarget"),
                                      {{"targetId", (*target)["targetId"]}, {"flatten", true}});
    if (!attached)
        return false;
    session_ = (*attached)["sessionId"].toString();
    return tools_
        .call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
              {{"width", 360}, {"height", 640}, {"deviceScaleFactor", 1}, {"mobile", true}},
              session_)
        .has_value();
}

bool BrowserPage::navigate(const QString& url) {
    // Stored before the attempt, so reload() repeats this address even if it did not open.
    url_ = url;
    const auto navigated = tools_.call(QStringLiteral("Page.navigate"), {{"url", url}}, session_);
    // A page that cannot be loaded still gets a normal answer, with the reason in errorText.
    if (navigated && navigated->contains(QLatin1String("errorText")))
        qWarning("%s did not open: %s", qPrintable(url),
                 qPrintable((*navigated)["errorText"].toString()));
    return navigated && !navigated->contains(QLatin1String("errorText"));
}

bool BrowserPage::reload() {
    // Page.reload answers before the old document goes, and an evaluation sent to it then may
    // never be answered; a navigation answers once the new document is committed. Either way
    // the page starts again from its address with its session storage.
    return navigate(url_);
}

// Undefined stands alike for a failed call, a thrown exception and an expression whose value is
// undefined. Other values come back as JSON, and a promise is not awaited.
QJsonValue BrowserPage::evaluate(const QString& expression) {
    const auto evaluated =
        tools_.call(QStringLiteral("Runtime.evaluate"),
                    {{"expression", expression}, {"returnByValue", true}}, session_);
    if (!evaluated || evaluated->contains(QLatin1String("exceptionDetails")))
        return QJsonValue(QJsonValue::Undefined);
    return (*evaluated)["result"].toObject()["value"];
}

// The PNG arrives as base64 text; a failed call or undecodable data gives a null image.
QImage BrowserPage::screenshot() {
    const auto shot =
        tools_.call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}}, session_);
    if (!shot)
        return {};
    return QImage::fromData(QByteArray::fromBase64((*shot)["data"].toString().toLatin1()), "PNG");
}
