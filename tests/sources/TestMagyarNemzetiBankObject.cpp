/*
 * Drives MagyarNemzetiBankObject against a FakeMnbServer on loopback and checks that its answers
 * become CurrencyObjectList results or SourceError messages. init() builds a new server fixed to
 * one current day and a client pointed at its URL. cleanup() destroys the client before the
 * server. Proxy variables are cleared once, before any test runs, so every request goes straight
 * to the fake.
 */
#include "fakes/FakeMnbServer.h"
#include "sources/MagyarNemzetiBankObject.h"
#include "sources/SourceError.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestMagyarNemzetiBankObject : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void currentRates();
    void exchangeRatesRequest();
    void answersThatAreNoRates_data();
    void answersThatAreNoRates();

private:
    std::unique_ptr<FakeMnbServer> m_server;
    std::unique_ptr<MagyarNemzetiBankObject> m_client;
};

void TestMagyarNemzetiBankObject::initTestCase()
{
    // A proxy set in the environment could otherwise carry the requests away from the loopback
    // fake.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
}

void TestMagyarNemzetiBankObject::init()
{
    m_server = std::make_unique<FakeMnbServer>();
    m_server->setCurrentDay(QDate(2026, 9, 18));
    m_client = std::make_unique<MagyarNemzetiBankObject>(m_server->url(), TransferSettings{QString(), 5s, 2s});
}

void TestMagyarNemzetiBankObject::cleanup()
{
    // The client is reset first, so it never outlives the server it points at.
    m_client.reset();
    m_server.reset();
}

void TestMagyarNemzetiBankObject::currentRates()
{
    const CurrencyObjectList first = m_client->getCurrentExchangeRates();
    // The fake's current-day answer holds 32 currencies, with AUD in the first place, dated on the
    // day set in init().
    QCOMPARE(first.listCount(), 32);
    QCOMPARE(first.getCurrency(0)->code(), u"AUD"_s);
    QCOMPARE(first.getCurrency(0)->day().date(), QDate(2026, 9, 18));
    // Each call answers its own rates.
    QCOMPARE(m_client->getCurrentExchangeRates().listCount(), 32);
    // Two calls make two server hits, so the client keeps no answer between calls.
    QCOMPARE(m_server->calls().size(), 2);
}

void TestMagyarNemzetiBankObject::exchangeRatesRequest()
{
    // Two weekdays times two currencies gives four rates in the returned list.
    QCOMPARE(m_client->getExchangeRates(QDate(2026, 9, 7), QDate(2026, 9, 8), u"EUR,JPY"_s).listCount(), 4);
    const auto calls = m_server->calls();
    QCOMPARE(calls.size(), 1);
    // The dates reach the server in year-month-day form, and the currency list arrives unchanged.
    QCOMPARE(calls[0].parameter(u"startDate"_s), u"2026-09-07"_s);
    QCOMPARE(calls[0].parameter(u"endDate"_s), u"2026-09-08"_s);
    QCOMPARE(calls[0].parameter(u"currencyNames"_s), u"EUR,JPY"_s);

    // A weekend has no rates.
    QCOMPARE(m_client->getExchangeRates(QDate(2026, 9, 5), QDate(2026, 9, 6), u"EUR"_s).listCount(), 0);
}

void TestMagyarNemzetiBankObject::answersThatAreNoRates_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // Sent with success, so that only the reading of the answer finds them.
    QTest::newRow("a fault") << FakeMnbServer::fault(u"Belső hiba."_s) << u"Belső hiba."_s;
    // A valid rate document that lacks its SOAP envelope is still refused, with the same message
    // as an HTML page.
    QTest::newRow("a rate document without its envelope")
        << QByteArray("<MNBCurrentExchangeRates><Day date=\"2026-09-18\"><Rate unit=\"1\" curr=\"EUR\">400,00</Rate>"
                      "</Day></MNBCurrentExchangeRates>")
        << u"A jegybank válaszából hiányzik az eredmény elem."_s;
    QTest::newRow("a page of a proxy") << QByteArray("<html><body>Bejelentkezés</body></html>")
                                       << u"A jegybank válaszából hiányzik az eredmény elem."_s;
    // Only a fragment of the message is compared, because the rest carries the parser's own
    // detail.
    QTest::newRow("not XML") << QByteArray("Service Unavailable") << u"nem olvasható XML"_s;
}

void TestMagyarNemzetiBankObject::answersThatAreNoRates()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    // Replaces the fake's next answer with a successful reply that carries this row's body.
    m_server->answerNext(FakeReply::withBody(body));
    try {
        m_client->getCurrentExchangeRates();
        QFAIL("no error raised");
    } catch (const SourceError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestMagyarNemzetiBankObject)
#include "TestMagyarNemzetiBankObject.moc"
