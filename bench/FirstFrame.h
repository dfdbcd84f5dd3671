#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Ends the program as soon as a window has shown its first frame, so that the program's run time
// is its time from start to first frame. Before it ends it runs `then` (which may load more) and
// prints its resident memory as "rss_kb N".
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> then) : then_(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's paint event opens the pass that paints its children and shows the frame;
        // the queued call runs once that pass is over.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish() {
        then_();
        std::printf("rss_kb %lld\n", residentKilobytes());
        std::fflush(stdout);
        // Tearing the window down is no part of the start, and would blur the figure.
        std::_Exit(0);
    }

    static long long residentKilobytes() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return -1;
    }

    std::function<void()> then_;
    bool seen_ = false;
};
