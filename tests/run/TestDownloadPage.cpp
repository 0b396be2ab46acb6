/*
 * Tests for downloadPage, driven against a fake table server on loopback. Each test sends the
 * server's answer (or a failure) through a DownloadClient into a DownloadFile, then reads the file
 * back as lines or checks the thrown SourceError text. QTest calls init before every test slot, so
 * each test gets a fresh temporary directory, file and server. The tests cover stored bodies, how
 * text encodings decode, the error message layout, emptying the file after a failure, and hiding
 * credentials in error messages.
 */
#include "fakes/FakeOtpServer.h"
#include "fakes/LoopbackPorts.h"
#include "run/DownloadPage.h"
#include "sources/DownloadClient.h"
#include "sources/DownloadFile.h"
#include "sources/DownloadedLines.h"
#include "sources/SourceError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The message of the download's failure; empty when it succeeded.
QString failureOf(DownloadClient &client, const QString &address, DownloadFile &file)
{
    // Only SourceError is caught here, so any other exception type still leaves this helper.
    try {
        downloadPage(client, address, file);
    } catch (const SourceError &e) {
        return e.message();
    }
    return {};
}
} // namespace

class TestDownloadPage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void storesTheBody();
    void otpTableReadsBack();
    void answerReadBackAsLines_data();
    void answerReadBackAsLines();
    void failureReportsAndEmptiesFile();
    void unreachableHostIsReported();
    void messageHidesCredentials();

private:
    // Members are destroyed in reverse order, so m_file goes before the temporary directory that
    // holds it.
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<DownloadFile> m_file;
    std::unique_ptr<FakeOtpServer> m_server;
    const QDate m_day{2026, 9, 18};
    const TransferSettings m_settings{QString(), 5s, 1s};
};

void TestDownloadPage::init()
{
    m_temp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temp->isValid());
    m_file = std::make_unique<DownloadFile>(m_temp->path());
    m_server = std::make_unique<FakeOtpServer>();
}

void TestDownloadPage::storesTheBody()
{
    DownloadClient client({}, m_settings);
    downloadPage(client, m_server->tableUrl(m_day, {u"EUR"_s}), *m_file);
    // The expected lines come from decoding the server's own UTF-8 table, so this test checks
    // storage without repeating the table contents.
    QCOMPARE(m_file->lines(), decodeDownloadedLines(m_server->table(m_day, {u"EUR"_s}).toUtf8()));
}

void TestDownloadPage::otpTableReadsBack()
{
    // With two versions each currency has two rows, at 05:56 and 08:56. That makes six lines: a
    // title, a header and four data rows.
    m_server->setVersions(2);
    DownloadClient client({}, m_settings);
    downloadPage(client, m_server->tableUrl(m_day, {u"EUR"_s, u"JPY"_s}), *m_file);

    const QStringList lines = m_file->lines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], u"Deviza- és valutaárfolyamok: 2026.09.18 05:56"_s);
    QCOMPARE(lines[1],
             u"Név;Érvényesség;Egység;Közép;Valuta vételi;Valuta eladási;Csekk vételi;Csekk eladási;"
             "Deviza vételi;Deviza eladási;Verzió"_s);
    const QStringList heads = {u"EUR;2026.09.18 05:56;1;"_s, u"EUR;2026.09.18 08:56;1;"_s,
                               u"JPY;2026.09.18 05:56;100;"_s, u"JPY;2026.09.18 08:56;100;"_s};
    // Matches amounts such as "363,47": one to three digits, a decimal comma, then exactly two
    // decimals.
    const QRegularExpression amount(u"^\\d{1,3},\\d\\d$"_s);
    for (int row = 0; row < heads.size(); ++row) {
        const QString &line = lines[row + 2];
        QVERIFY2(line.startsWith(heads[row]), qPrintable(line));
        const QStringList cells = line.split(u';');
        QCOMPARE(cells.size(), 11);
        // The version alternates by row: rows 0 and 2 expect "1", rows 1 and 3 expect "2".
        QCOMPARE(cells[10], QString::number(row % 2 + 1));
        // Columns 3 to 9 are the seven amount columns from Közép to Deviza eladási. Column 10 is
        // Verzió.
        for (int column = 3; column < 10; ++column)
            QVERIFY2(amount.match(cells[column]).hasMatch(), qPrintable(line));
    }
}

void TestDownloadPage::answerReadBackAsLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");

    const QString table =
        u"Árfolyamok: 2026.09.18 05:56\r\nNév;Egység;Közép;Valuta vételi\r\nEUR;1;363,47;350,00\r\n"_s;
    const QStringList tableLines = {u"Árfolyamok: 2026.09.18 05:56"_s, u"Név;Egység;Közép;Valuta vételi"_s,
                                    u"EUR;1;363,47;350,00"_s};
    QStringEncoder windows1250("windows-1250");
    QTest::newRow("UTF-8") << table.toUtf8() << tableLines;
    // A leading UTF-8 byte-order mark must not show up in the first line.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + table.toUtf8() << tableLines;
    // For a Windows-1250 body the expected result is no lines at all, not mis-decoded text.
    QTest::newRow("Windows-1250") << QByteArray(windows1250(table)) << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
    // A final line without CRLF is still returned as a line.
    QTest::newRow("last line unterminated") << QByteArray("Cím\r\nEUR;1") << QStringList{u"Cím"_s, u"EUR;1"_s};
}

void TestDownloadPage::answerReadBackAsLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);

    m_server->answerNext(FakeReply::withBody(body));
    DownloadClient client({}, m_settings);
    downloadPage(client, m_server->tableUrl(m_day, {u"EUR"_s}), *m_file);
    QCOMPARE(m_file->lines(), lines);
}

void TestDownloadPage::failureReportsAndEmptiesFile()
{
    // The file starts with "old" in it, so an empty result proves that the failure cleared it.
    QFile &leftover = m_file->create();
    leftover.write("old");
    leftover.close();
    m_server->answerNext(FakeReply::withStatus(404, "<html>nincs</html>"));

    const QString address = m_server->tableUrl(m_day, {u"EUR"_s});
    DownloadClient client({}, m_settings);
    const QString error = failureOf(client, address, *m_file);

    // Each line of the message ends in CRLF. The status text comes from the fake 404 reply.
    const QString message = u"Hiba történt a weboldal megnyitása közben:\r\n\r\n"_s + address
        + u"\r\n\r\nHibaüzenet: HTTP/1.1 404 Not Found\r\n\r\nLehetséges megoldások:\r\n"
          " - Ellenőrizze a számítógépe hálózati kapcsolatát.\r\n"
          " - Ha a számítógépet vagy a hálózatot tűzfal vagy proxy védi, ellenőrizze, hogy az "
          "Árfolyamlekérdező (testdownloadpage) számára engedélyezett-e a webhozzáférés."_s;
    QCOMPARE(error, message);
    QCOMPARE(m_file->lines(), QStringList());
}

void TestDownloadPage::unreachableHostIsReported()
{
    const QString address = u"http://127.0.0.1:%1/"_s.arg(closedLoopbackPort());
    DownloadClient client({}, m_settings);
    const QString error = failureOf(client, address, *m_file);
    QVERIFY(error.startsWith(u"Hiba történt a weboldal megnyitása közben:\r\n\r\n"_s + address
                             + u"\r\n\r\nHibaüzenet: A kiszolgáló vagy a proxy elutasította a kapcsolatot, "
                               u"vagy nem érhető el."_s));
    // libcurl's own text closes the same line.
    const QStringList lines = error.split(u"\r\n"_s);
    // Splitting on CRLF gives 9 parts: the heading, a blank, the address, a blank, the Hibaüzenet
    // line, a blank, the header of the suggestions and two suggestions. Index 4 is the line that
    // carries the libcurl text.
    QCOMPARE(lines.size(), 9);
    QVERIFY2(lines[4].contains(u" (libcurl: Failed to connect to 127.0.0.1"_s) && lines[4].endsWith(u')'),
             qPrintable(lines[4]));
}

void TestDownloadPage::messageHidesCredentials()
{
    const QString address = m_server->tableUrl(m_day, {u"EUR"_s});
    const QString withCredentials =
        address.section(u"://"_s, 0, 0) + u"://anna:titok@"_s + address.section(u"://"_s, 1);
    m_server->answerNext(FakeReply::withStatus(500, "hiba"));
    DownloadClient client({}, m_settings);
    const QString error = failureOf(client, withCredentials, *m_file);
    // The reported address must be the one without the user information.
    QVERIFY2(error.startsWith(u"Hiba történt a weboldal megnyitása közben:\r\n\r\n"_s + address + u"\r\n"_s),
             qPrintable(error));
    QVERIFY(!error.contains(u"titok"_s));
    QVERIFY(!error.contains(u"anna"_s));
}

// Builds a main on QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestDownloadPage)
#include "TestDownloadPage.moc"
