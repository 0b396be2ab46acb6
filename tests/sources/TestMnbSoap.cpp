/*
 * Tests MNBArfolyamServiceSoap, the SOAP client that sends one request per call and returns the
 * raw answer bytes, together with SoapAnswer, which pulls the result text out of those bytes.
 * init() resets FakeMnbServer to a fixed current day, and client() builds a new service on the
 * fake's URL for each test. The tests fix the exact request shape: method, path, headers, body
 * prefix and escaped parameters. Further tests cover result text under any namespace prefix,
 * result text that is not XML, several calls on one client, the system HTTP proxy and an HTTPS
 * endpoint trusted through a self-signed certificate.
 */
#include "fakes/FakeMnbServer.h"
#include "fakes/FakeProxy.h"
#include "fakes/SelfSignedCertificate.h"
#include "sources/MNBArfolyamServiceSoap.h"
#include "sources/SoapAnswer.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using Parameters = QList<std::pair<QString, QString>>;

class TestMnbSoap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void operations_data();
    void operations();
    void requestBody();
    void escapesParameterText();
    void periodWithoutRates();
    void resultUnderAnyPrefix();
    void resultTextIsNotJudged();
    void severalCallsOnOneClient();
    void usesTheSystemProxy();
    void httpsEndpoint();

private:
    MNBArfolyamServiceSoap client() const;

    std::unique_ptr<FakeMnbServer> m_server;
};

namespace {

// The fake's current day; operations_data() builds the expected current-rates answer from it.
const QDate Friday(2026, 9, 18);

// Builds one Day element from the fake's own unit and rate text for each code, so the expected
// answers stay in step with FakeMnbServer.
QString rates(const QDate &day, const QStringList &codes)
{
    QString rates;
    for (const QString &code : codes) {
        rates += u"<Rate unit=\"%1\" curr=\"%2\">%3</Rate>"_s.arg(FakeMnbServer::unit(code))
                     .arg(code, FakeMnbServer::rateText(code, day));
    }
    return u"<Day date=\"%1\">%2</Day>"_s.arg(day.toString(u"yyyy-MM-dd"_s), rates);
}

// Picks the operation by name, so one data-driven test covers both operations; value(i) returns a
// default pair for a missing index instead of going out of range.
QByteArray call(MNBArfolyamServiceSoap &service, const QString &operation, const Parameters &parameters)
{
    const auto value = [&parameters](int i) { return parameters.value(i).second; };
    if (operation == u"GetCurrentExchangeRates")
        return service.getCurrentExchangeRates();
    return service.getExchangeRates(value(0), value(1), value(2));
}

// The result text an answer carries.
QString resultOf(const QByteArray &answer)
{
    // SoapAnswer parses the whole envelope; result() returns the text of the result element as
    // UTF-8 bytes.
    SoapAnswer soap(answer);
    return QString::fromUtf8(soap.result());
}

} // namespace

MNBArfolyamServiceSoap TestMnbSoap::client() const
{
    return MNBArfolyamServiceSoap(m_server->url(), {QString(), 5s, 1s});
}

void TestMnbSoap::initTestCase()
{
    // The service takes the system's proxy; none may stand between the test and the fake.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
}

void TestMnbSoap::init()
{
    m_server = std::make_unique<FakeMnbServer>();
    m_server->setCurrentDay(Friday);
}

void TestMnbSoap::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QString>("result");

    QTest::newRow("GetCurrentExchangeRates")
        << u"GetCurrentExchangeRates"_s << Parameters()
        << u"<MNBCurrentExchangeRates>%1</MNBCurrentExchangeRates>"_s.arg(rates(Friday, FakeMnbServer::currencies()));
    // The request names JPY before EUR, yet each Day lists EUR first, and the days come newest
    // first; the weekend inside the range has no Day element, so three days of two rates remain.
    QTest::newRow("GetExchangeRates") << u"GetExchangeRates"_s
                                      << Parameters{{u"startDate"_s, u"2026-09-04"_s},
                                                    {u"endDate"_s, u"2026-09-08"_s},
                                                    {u"currencyNames"_s, u"JPY,EUR"_s}}
                                      << u"<MNBExchangeRates>%1%2%3</MNBExchangeRates>"_s.arg(
                                             rates({2026, 9, 8}, {u"EUR"_s, u"JPY"_s}),
                                             rates({2026, 9, 7}, {u"EUR"_s, u"JPY"_s}),
                                             rates({2026, 9, 4}, {u"EUR"_s, u"JPY"_s}));
}

void TestMnbSoap::operations()
{
    QFETCH(QString, operation);
    QFETCH(Parameters, parameters);
    QFETCH(QString, result);

    MNBArfolyamServiceSoap service = client();
    // The answer comes back as it was sent, for the reader to parse once.
    QCOMPARE(call(service, operation, parameters), FakeMnbServer::envelope(operation, result));

    const QList<FakeMnbCall> calls = m_server->calls();
    QCOMPARE(calls.size(), 1);
    const FakeMnbCall &call = calls[0];
    // Every request must be a POST to the service path with a UTF-8 XML content type and a quoted
    // SOAPAction that ends in the operation name.
    QCOMPARE(call.request.method, "POST");
    QCOMPARE(call.request.target, "/arfolyamok.asmx");
    QCOMPARE(call.request.header("Content-Type"), "text/xml; charset=utf-8");
    QCOMPARE(call.request.header("SOAPAction"),
             "\"http://www.mnb.hu/webservices/MNBArfolyamServiceSoap/" + operation.toUtf8() + '"');
    QCOMPARE(call.operation, operation);
    // The fake decodes the parameters back in order, so this comparison proves that names, order
    // and values all survived the trip.
    QCOMPARE(call.parameters, parameters);
}

void TestMnbSoap::requestBody()
{
    MNBArfolyamServiceSoap service = client();
    service.getExchangeRates(u"2026-09-01"_s, u"2026-09-08"_s, u"EUR,USD"_s);
    const QByteArray body = m_server->calls().value(0).request.body;
    // The body is compared by prefix up to the closing operation tag, which fixes the exact bytes
    // of the declaration, the envelope and the order of the parameters.
    QVERIFY2(
        body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                        "<GetExchangeRates xmlns=\"http://www.mnb.hu/webservices/\"><startDate>2026-09-01</startDate>"
                        "<endDate>2026-09-08</endDate><currencyNames>EUR,USD</currencyNames></GetExchangeRates>"),
        body.constData());
}

void TestMnbSoap::escapesParameterText()
{
    MNBArfolyamServiceSoap service = client();
    // An ampersand, angle brackets, a quote and a non-ASCII letter must be escaped on the way out
    // and arrive intact once the fake decodes them.
    service.getExchangeRates(u"2026-09-01"_s, u"2026-09-08"_s, u"EUR&<USD>\"ő"_s);
    QCOMPARE(m_server->calls().value(0).parameters.value(2), (std::pair{u"currencyNames"_s, u"EUR&<USD>\"ő"_s}));
}

void TestMnbSoap::periodWithoutRates()
{
    MNBArfolyamServiceSoap service = client();
    // A period with no rates yields an empty, self-closing rate element instead of an error.
    QCOMPARE(resultOf(service.getExchangeRates(u"2026-09-19"_s, u"2026-09-20"_s, u"EUR"_s)), u"<MNBExchangeRates />"_s);
}

void TestMnbSoap::resultUnderAnyPrefix()
{
    // The envelope uses an m: prefix and an empty header, and its result is split into an escaped
    // part and a CDATA part; result() must join both as plain text.
    m_server->answerNext(FakeReply::withBody(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Header/><soap:Body><m:GetInfoResponse xmlns:m=\"http://www.mnb.hu/webservices/\">"
        "<m:GetInfoResult>&lt;Info a=\"1\"/&gt;<![CDATA[<b/>]]></m:GetInfoResult></m:GetInfoResponse>"
        "</soap:Body></soap:Envelope>"));
    MNBArfolyamServiceSoap service = client();
    QCOMPARE(resultOf(service.getCurrentExchangeRates()), u"<Info a=\"1\"/><b/>"_s);
}

void TestMnbSoap::resultTextIsNotJudged()
{
    // The result is handed back as text without being parsed, even when it is no XML at all.
    m_server->answerNextWithResult(u"ez nem XML <"_s);
    MNBArfolyamServiceSoap service = client();
    QCOMPARE(resultOf(service.getCurrentExchangeRates()), u"ez nem XML <"_s);
}

void TestMnbSoap::severalCallsOnOneClient()
{
    MNBArfolyamServiceSoap service = client();
    // One service object serves three calls in a row; the fake must record each one as its own
    // request with its own parameters.
    QVERIFY(resultOf(service.getExchangeRates(u"2026-09-01"_s, u"2026-09-18"_s, u"EUR,USD,GBP"_s))
                .contains(u"2026-09-01"_s));
    QVERIFY(resultOf(service.getCurrentExchangeRates()).contains(u"2026-09-18"_s));
    QVERIFY(resultOf(service.getExchangeRates(u"2026-09-07"_s, u"2026-09-07"_s, u"USD"_s)).contains(u"curr=\"USD\""_s));

    const QList<FakeMnbCall> calls = m_server->calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[1].operation, u"GetCurrentExchangeRates"_s);
    QCOMPARE(calls[1].parameters, Parameters());
    QCOMPARE(calls[2].parameter(u"currencyNames"_s), u"USD"_s);
}

void TestMnbSoap::usesTheSystemProxy()
{
    FakeProxy proxy;
    // The service is built and used inside the block while http_proxy points at the fake proxy;
    // the variable is removed once the block ends.
    qputenv("http_proxy", u"http://127.0.0.1:%1"_s.arg(proxy.port()).toLatin1());
    QString rates;
    {
        MNBArfolyamServiceSoap service = client();
        rates = resultOf(service.getCurrentExchangeRates());
    }
    qunsetenv("http_proxy");
    QVERIFY(rates.contains(u"2026-09-18"_s));
    const QList<FakeProxyRequest> requests = proxy.requests();
    QCOMPARE(requests.size(), 1);
    // A request sent through an HTTP proxy carries the absolute URL in its request line, so this
    // line shows that the call went through the proxy.
    QCOMPARE(requests[0].requestLine, "POST " + m_server->url().toUtf8() + " HTTP/1.1");
}

void TestMnbSoap::httpsEndpoint()
{
    const SelfSignedCertificate certificate;
    FakeMnbServer server(certificate);
    server.setCurrentDay(Friday);
    QVERIFY(server.url().startsWith(u"https://"_s));
    // The certificate path is the first transfer setting here, which lets the client accept the
    // self-signed server.
    MNBArfolyamServiceSoap service(server.url(), {certificate.certificatePath(), 5s, 1s});
    QVERIFY(resultOf(service.getCurrentExchangeRates()).contains(u"2026-09-18"_s));
    // The fake records the TLS version that was agreed on, and the test expects TLS 1.2.
    QCOMPARE(server.calls().value(0).request.tlsVersion, "TLSv1.2");
}

QTEST_GUILESS_MAIN(TestMnbSoap)
#include "TestMnbSoap.moc"
