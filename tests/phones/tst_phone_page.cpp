#include "game/board/Teams.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QStringList PageFiles = {"phone.html", "phone.css", "phone.js"};

void pageFiles() {
    QTest::addColumn<QString>("name");
    for (const QString& name : PageFiles)
        QTest::newRow(qPrintable(name)) << name;
}

QByteArray pageFile(const QString& name) {
    QFile file(QStringLiteral(":/phones/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class PhonePageTest : public QObject {
    Q_OBJECT
private slots:
    void inResources_data() { pageFiles(); }
    void inResources();
    void nothingFromOutside_data() { pageFiles(); }
    void nothingFromOutside();
    void oldBrowsers_data() { pageFiles(); }
    void oldBrowsers();
    void weight();
    void teamColors();
    void pinchZoomIsAllowed();
};

void PhonePageTest::inResources() {
    // The server finds each of the page's files in the program's resources.
    QFETCH(QString, name);
    QVERIFY2(!pageFile(name).isEmpty(), qPrintable(name));
}

void PhonePageTest::nothingFromOutside() {
    // A classroom's Wi-Fi may have no internet: the page loads nothing from another host.
    QFETCH(QString, name);
    const QByteArray text = pageFile(name);
    for (const char* outside : {"http://", "https://", "\"//", "'//", "url(//"})
        QVERIFY2(!text.contains(outside), outside);
}

void PhonePageTest::oldBrowsers() {
    // Android 7's Chrome runs the page: no syntax newer than ES5.
    QFETCH(QString, name);
    const QString text = QString::fromUtf8(pageFile(name));
    const QRegularExpression newer(QStringLiteral("=>|\\blet\\s|\\bconst\\s|`"));
    const QRegularExpressionMatch found = newer.match(text);
    QVERIFY2(!found.hasMatch(), qPrintable(found.captured()));
}

void PhonePageTest::weight() {
    // A phone on a crowded network loads the whole page quickly: under 50 KB in all.
    qsizetype total = 0;
    for (const QString& name : PageFiles)
        total += pageFile(name).size();
    QVERIFY2(total < 50 * 1024, qPrintable(QString::number(total)));
}

void PhonePageTest::teamColors() {
    // The page colours each team's cells as the board does.
    QStringList colors;
    for (int team = 1; team <= TeamCount; ++team)
        colors.append(QStringLiteral("'%1'").arg(teamLook(team).color.name()));
    const QString list = QStringLiteral("[") + colors.join(QStringLiteral(", ")) + u']';
    QVERIFY2(QString::fromUtf8(pageFile(QStringLiteral("phone.js"))).contains(list),
             qPrintable(list));
}

void PhonePageTest::pinchZoomIsAllowed() {
    // A pupil who sees poorly may zoom into the question: the page never forbids it.
    const QByteArray page = pageFile(QStringLiteral("phone.html"));
    const qsizetype viewport = page.indexOf("name=\"viewport\"");
    QVERIFY(viewport >= 0);
    const QByteArray tag = page.mid(viewport, page.indexOf('>', viewport) - viewport);
    QVERIFY2(!tag.contains("user-scalable") && !tag.contains("maximum-scale"), tag.constData());
    QVERIFY(!pageFile(QStringLiteral("phone.css")).contains("touch-action"));
}

QTEST_GUILESS_MAIN(PhonePageTest)
#include "tst_phone_page.moc"
