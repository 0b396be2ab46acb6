/*
 * Checks how readRateDocument turns a rate document into a CurrencyObjectList, whether the
 * document is bare or wrapped in a SOAP envelope. It also checks that both readRateDocument and
 * readServiceAnswer report failures by throwing SourceError. Fixtures come from the test data
 * folder, and inline documents probe entry order, odd attribute values, units out of range, empty
 * answers, large inputs and damaged bytes. The checks rely on the list keeping document order.
 * They also rely on each rate being stored divided by its unit, so middle() is a per-unit value.
 */
#include "sources/RateDocument.h"
#include "sources/SourceError.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Reads a test file from the folder given by ARFOLYAM_TEST_DATA. A missing file stops the whole
// run through qFatal instead of failing one check, since no test reading it could proceed.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(ARFOLYAM_TEST_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// day() carries a time part as well; the tests compare only the calendar day.
QDate dayOf(const CurrencyObject *o)
{
    return o->day().date();
}
} // namespace

class TestRateDocument : public QObject {
    Q_OBJECT

private slots:
    void currentRatesAnswer();
    void historyAnswer();
    void documentOrder();
    void oddEntries_data();
    void oddEntries();
    void unitOutOfRangeDropsTheEntry_data();
    void unitOutOfRangeDropsTheEntry();
    void noRates();
    void manyDistinctCodes();
    void errors_data();
    void errors();
    void garbage();
};

// The current-rates fixture holds 32 entries, and indexes 0, 7 and 14 are chosen by their place in
// it. Buy and sell equal the middle rate here. The unit-100 entry's middle is its printed 200,59
// divided by 100.
void TestRateDocument::currentRatesAnswer()
{
    const CurrencyObjectList list = readRateDocument(fixture("mnb-current-rates.soap.xml"));
    QCOMPARE(list.listCount(), 32);
    const CurrencyObject *aud = list.getCurrency(0);
    QCOMPARE(aud->code(), u"AUD"_s);
    QCOMPARE(dayOf(aud), QDate(2026, 9, 18));
    QCOMPARE(aud->middle(), 225.59);
    const CurrencyObject *eur = list.getCurrency(7);
    QCOMPARE(eur->code(), u"EUR"_s);
    QCOMPARE(eur->middle(), 363.47);
    QCOMPARE(eur->buy(), 363.47);
    QCOMPARE(eur->sell(), 363.47);
    const CurrencyObject *jpy = list.getCurrency(14);
    QCOMPARE(jpy->code(), u"JPY"_s);
    QCOMPARE(jpy->currencyUnit(), quint16(100));
    QCOMPARE(jpy->middle(), 200.59 / 100);
}

// Entry 5 has an earlier day than entry 0, so entries keep the fixture's order, newest day first,
// rather than being sorted by day.
void TestRateDocument::historyAnswer()
{
    const CurrencyObjectList list = readRateDocument(fixture("mnb-exchange-rates.soap.xml"));
    QCOMPARE(list.listCount(), 6);
    QCOMPARE(list.getCurrency(0)->code(), u"EUR"_s);
    QCOMPARE(dayOf(list.getCurrency(0)), QDate(2026, 9, 8));
    QCOMPARE(list.getCurrency(1)->code(), u"JPY"_s);
    QCOMPARE(dayOf(list.getCurrency(5)), QDate(2026, 9, 4));
    QCOMPARE(list.getCurrency(5)->middle(), 1.9996);
}

// Three rates per day, each tagged with its enclosing Day's date, come out in document order, and
// the comment node between days is skipped. Decimal commas with trailing zeros, or with no
// decimals at all, still read as 449 and 484.
void TestRateDocument::documentOrder()
{
    const QString doc = uR"(<MNBExchangeRates>
  <Day date="2026-09-08">
    <Rate unit="1" curr="EUR">365,22</Rate><Rate unit="1" curr="USD">310,1</Rate><Rate unit="1" curr="CHF">449</Rate>
  </Day>
  <!-- a comment is no day -->
  <Day date="2026-09-07">
    <Rate unit="1" curr="EUR">362,10000</Rate><Rate unit="1" curr="USD">311</Rate><Rate unit="1" curr="CHF">484,00</Rate>
  </Day>
</MNBExchangeRates>)"_s;
    const CurrencyObjectList list = readRateDocument(doc.toUtf8());
    QCOMPARE(list.listCount(), 6);
    const QStringList codes = {u"EUR"_s, u"USD"_s, u"CHF"_s, u"EUR"_s, u"USD"_s, u"CHF"_s};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(list.getCurrency(i)->code(), codes[i]);
        QCOMPARE(dayOf(list.getCurrency(i)), i < 3 ? QDate(2026, 9, 8) : QDate(2026, 9, 7));
    }
    QCOMPARE(list.getCurrency(2)->middle(), 449.0);
    QCOMPARE(list.getCurrency(5)->middle(), 484.0);

    // The service's answer is always an envelope: a bare document from it
    // is no answer.
    QVERIFY_THROWS_EXCEPTION(SourceError, readServiceAnswer(doc.toUtf8()));
}

// Each row is a one-entry document with made-up tag names R, D and X, so the reader goes by
// nesting and attributes rather than element names. The rate column is the expected per-unit
// middle: "250,5" with unit 100 gives 2.505.
void TestRateDocument::oddEntries_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QDate>("day");
    const QDate day(2026, 9, 18);
    // The zero DateTime's day. An entry gets it when its Day has no date, or has one not written
    // as dash-separated year, month and day.
    const QDate zero(1899, 12, 30);
    QTest::newRow("unit 100") << u"<R><D date='2026-09-18'><X unit='100' curr='HUF'>250,5</X></D></R>"_s << u"HUF"_s
                              << 100 << 2.505 << day;
    // Under the comma separator a point makes the rate unreadable. The rate becomes 0, yet the
    // entry stays in the list.
    QTest::newRow("decimal point") << u"<R><D date='2026-09-18'><X unit='1' curr='EUR'>363.47</X></D></R>"_s << u"EUR"_s
                                   << 1 << 0.0 << day;
    QTest::newRow("no date") << u"<R><D><X unit='1' curr='EUR'>1</X></D></R>"_s << u"EUR"_s << 1 << 1.0 << zero;
    QTest::newRow("bad date") << u"<R><D date='18.09.2026'><X unit='1' curr='EUR'>1</X></D></R>"_s << u"EUR"_s << 1
                              << 1.0 << zero;
    // Without a readable unit the unit is 0 and the rate is kept undivided, here 200.59.
    QTest::newRow("no unit") << u"<R><D date='2026-09-18'><X curr='JPY'>200,59</X></D></R>"_s << u"JPY"_s << 0 << 200.59
                             << day;
    QTest::newRow("unit not a number") << u"<R><D date='2026-09-18'><X unit='sok' curr='JPY'>2</X></D></R>"_s
                                       << u"JPY"_s << 0 << 2.0 << day;
    // Blanks around the unit are trimmed, so 200 / 100 gives 2.
    QTest::newRow("unit with blanks") << u"<R><D date='2026-09-18'><X unit=' 100 ' curr='JPY'>200</X></D></R>"_s
                                      << u"JPY"_s << 100 << 2.0 << day;
    // 65535 is the largest value a quint16 unit holds. The leading zero still reads, and 65535 /
    // 65535 gives 1.
    QTest::newRow("largest unit") << u"<R><D date='2026-09-18'><X unit='065535' curr='JPY'>65535</X></D></R>"_s
                                  << u"JPY"_s << 65535 << 1.0 << day;
    QTest::newRow("no code") << u"<R><D date='2026-09-18'><X unit='1'>2</X></D></R>"_s << QString() << 1 << 2.0 << day;
    QTest::newRow("empty rate") << u"<R><D date='2026-09-18'><X unit='1' curr='EUR'/></D></R>"_s << u"EUR"_s << 1 << 0.0
                                << day;
    // The rate is read as a double, so digits beyond 64-bit integer range still give a value.
    QTest::newRow("more digits than 64 bits hold")
        << u"<R><D date='2026-09-18'><X unit='1' curr='EUR'>3624444444444444444444</X></D></R>"_s << u"EUR"_s << 1
        << 3624444444444444444444.0 << day;
    // A blank used as a group separator makes the rate unreadable, so it becomes 0.
    QTest::newRow("grouped rate") << u"<R><D date='2026-09-18'><X unit='1' curr='EUR'>1 363,47</X></D></R>"_s
                                  << u"EUR"_s << 1 << 0.0 << day;
    QTest::newRow("accented code kept") << u"<R><D date='2026-09-18'><X unit='1' curr='Ft€'>1</X></D></R>"_s << u"Ft€"_s
                                        << 1 << 1.0 << day;
}

// Every row must yield exactly one entry whose code, unit, per-unit rate and day match the row.
void TestRateDocument::oddEntries()
{
    QFETCH(QString, document);
    const CurrencyObjectList list = readRateDocument(document.toUtf8());
    QCOMPARE(list.listCount(), 1);
    const CurrencyObject *o = list.getCurrency(0);
    QTEST(o->code(), "code");
    QTEST(int(o->currencyUnit()), "unit");
    QTEST(o->middle(), "rate");
    QTEST(dayOf(o), "day");
}

// Units below 0, above 65535 or past 32 bits all fall outside what a quint16 holds.
void TestRateDocument::unitOutOfRangeDropsTheEntry_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("negative") << u"-1"_s;
    QTest::newRow("65536") << u"65536"_s;
    QTest::newRow("beyond 32 bits") << u"7000000000000"_s;
}

void TestRateDocument::unitOutOfRangeDropsTheEntry()
{
    QFETCH(QString, unit);
    // Read as unit 0 the rate would reach the list undivided.
    const QString document =
        u"<R><D date='2026-09-18'><X unit='1' curr='EUR'>363,47</X>"
        "<X unit='%1' curr='JPY'>7000000</X><X unit='100' curr='KRW'>22,85</X></D></R>"_s.arg(unit);
    const CurrencyObjectList list = readRateDocument(document.toUtf8());
    // Only the JPY entry with the bad unit is dropped. EUR before it and KRW after it remain, in
    // that order.
    QCOMPARE(list.listCount(), 2);
    QCOMPARE(list.getCurrency(0)->code(), u"EUR"_s);
    QCOMPARE(list.getCurrency(1)->code(), u"KRW"_s);
}

// Empty roots and a day without any rate give an empty list rather than an error.
void TestRateDocument::noRates()
{
    for (const QString &doc : {u"<MNBExchangeRates />"_s, u"<MNBCurrentExchangeRates></MNBCurrentExchangeRates>"_s,
                               u"<R><D date='2026-09-18'/></R>"_s}) {
        const CurrencyObjectList list = readRateDocument(doc.toUtf8());
        QCOMPARE(list.listCount(), 0);
    }
    const QString emptyAnswer =
        uR"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><GetExchangeRatesResponse xmlns="http://www.mnb.hu/webservices/"><GetExchangeRatesResult>&lt;MNBExchangeRates /&gt;</GetExchangeRatesResult></GetExchangeRatesResponse></s:Body></s:Envelope>)"_s;
    // readRateDocument also unwraps an envelope whose result carries an escaped empty document,
    // and still yields no entries.
    const CurrencyObjectList list = readRateDocument(emptyAnswer.toUtf8());
    QCOMPARE(list.listCount(), 0);
}

void TestRateDocument::manyDistinctCodes()
{
    // An answer within the size limit whose codes all differ, then a day
    // that lists them backwards: every entry keeps its own code.
    const int count = 60000;
    QByteArray document = "<R><D date='2026-09-18'>";
    for (int i = 0; i < count; ++i)
        document += "<X unit='1' curr='C" + QByteArray::number(i, 36) + "'>1</X>";
    document += "</D><D date='2026-09-17'>";
    // The second day lists C2, C1, C0. These three land after every first-day entry, in that
    // order.
    for (int i = 2; i >= 0; --i)
        document += "<X unit='1' curr='C" + QByteArray::number(i, 36) + "'>2</X>";
    document += "</D></R>";

    const CurrencyObjectList list = readRateDocument(document);
    QCOMPARE(list.listCount(), count + 3);
    QCOMPARE(list.getCurrency(count - 1)->code(), u"C"_s + QString::number(count - 1, 36));
    QCOMPARE(list.getCurrency(count)->code(), u"C2"_s);
    QCOMPARE(list.getCurrency(count + 2)->code(), u"C0"_s);
    QCOMPARE(dayOf(list.getCurrency(count + 2)), QDate(2026, 9, 17));
}

// Each row pairs an input with a piece of the SourceError message. Text, HTML with an unclosed tag
// and cut-off XML fail as unreadable XML. A SOAP fault passes its faultstring through, and an
// envelope without a result element has its own message. A result element is found even under a
// wrapper other than a response element, and text in it that is not XML is unreadable XML.
void TestRateDocument::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << u"nem olvasható XML"_s;
    QTest::newRow("plain text") << u"Service Unavailable"_s << u"nem olvasható XML"_s;
    QTest::newRow("html") << u"<html><body><p>404</body></html>"_s << u"nem olvasható XML"_s;
    QTest::newRow("truncated") << u"<MNBExchangeRates><Day date='2026-09-08'><Rate unit='1' curr='EUR'>36"_s
                               << u"nem olvasható XML"_s;
    QTest::newRow("fault")
        << uR"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang="hu-HU">Hibás dátum</faultstring></s:Fault></s:Body></s:Envelope>)"_s
        << u"Hibás dátum"_s;
    QTest::newRow("no result")
        << uR"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><GetInfoResponse/></s:Body></s:Envelope>)"_s
        << u"A jegybank válaszából hiányzik az eredmény elem."_s;
    QTest::newRow("result not XML")
        << uR"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><R><GetExchangeRatesResult>hiba</GetExchangeRatesResult></R></s:Body></s:Envelope>)"_s
        << u"nem olvasható XML"_s;
}

// Both readers run on every row. The message is matched as a substring, so text around it in the
// error may vary.
void TestRateDocument::errors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    for (const auto reader : {readRateDocument, readServiceAnswer}) {
        try {
            reader(text.toUtf8());
            QFAIL("no error raised");
        } catch (const SourceError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }
}

// Feeds the fixture cut short at every 13th byte, then 300 copies each with 20 bytes overwritten
// at random. The only outcomes allowed are a list or a SourceError. The fixed seed makes any
// failure repeat.
void TestRateDocument::garbage()
{
    const QByteArray answer = fixture("mnb-current-rates.soap.xml");
    for (int cut = 0; cut < answer.size(); cut += 13) {
        try {
            readRateDocument(answer.left(cut));
        } catch (const SourceError &) {
        }
    }
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = answer;
        for (int i = 0; i < 20; ++i)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        try {
            // A damaged copy must never yield more entries than the 32 the intact fixture holds.
            QVERIFY(readRateDocument(bytes).listCount() <= 32);
        } catch (const SourceError &) {
        }
    }
}

QTEST_GUILESS_MAIN(TestRateDocument)
#include "TestRateDocument.moc"
