/*
 * Exercises DownloadClient against local fakes: an HTTPS and a plain HTTP fake of the OTP table
 * server, rebuilt before every test, plus a self-signed certificate made once for the run and a
 * fake proxy. Each test builds a client from proxy and transfer settings and downloads into a
 * QBuffer through the download helper, which turns a thrown SourceError into its message. It then
 * checks the body, the user-facing error text with libcurl's detail after it, and the requests the
 * fakes recorded. Faults come from closed or unanswering ports, unresolvable .invalid names,
 * certificate settings, scheme casing and queued fake replies.
 */
#include "fakes/FakeOtpServer.h"
#include "fakes/FakeProxy.h"
#include "fakes/LoopbackPorts.h"
#include "fakes/SelfSignedCertificate.h"
#include "sources/DownloadClient.h"
#include "sources/SourceError.h"

#include <QBuffer>
#include <QTest>
#include <future>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Registered so FakeReply can be a QTest data column and come back through QFETCH.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// A whole MiB, as the settings file sets limits.
constexpr qint64 AnswerLimit = 1024 * 1024;

// What the user reads before libcurl's own text.
const QString Refused = u"A kiszolgáló vagy a proxy elutasította a kapcsolatot, vagy nem érhető el. Ellenőrizze a "
                        u"beállításfájl [Sources] szakaszában megadott címet és portot, a proxybeállításokat és a "
                        u"tűzfalat."_s;
// Shared by connectTimeOut and the no-answer network fault; the expected messages continue with "
// (libcurl: " and libcurl's own text.
const QString TimedOut = u"A kapcsolat nem jött létre a megengedett időn belül: a kiszolgáló nem válaszolt. "
                         u"Ellenőrizze a számítógép hálózati kapcsolatát, a proxybeállításokat és a tűzfalat, majd "
                         u"próbálja újra később."_s;
// Expected both for a server the CA file does not cover and for a trusted certificate that names
// another host.
const QString Untrusted = u"A kiszolgáló tanúsítványa nem megbízható: ismeretlen kiadótól származik, lejárt, vagy "
                          u"nem erre a címre szól. Ellenőrizze a számítógép dátum- és időbeállítását, a rendszer "
                          u"tanúsítványtárát és a beállításfájl [Sources] szakaszának CAFile kulcsát."_s;

// The ways a connection fails before any answer.
enum class NetworkFault { ClosedPort, UnknownHost, UnknownProxy, NoAnswer, SelfSigned, MissingCaFile, TlsToPlain };

// The download's error text, or none when it succeeded.
std::optional<QString> download(DownloadClient &client, const QString &address, QIODevice &body)
{
    // Only SourceError is caught; any other exception propagates out of the test function.
    try {
        client.get(address, body);
        return std::nullopt;
    } catch (const SourceError &e) {
        return e.message();
    }
}
} // namespace

// Registered for the fault column of networkFailures_data.
Q_DECLARE_METATYPE(NetworkFault)

class TestDownloadClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void sendsFixedHeaders();
    void tlsOnlyForExactScheme_data();
    void tlsOnlyForExactScheme();
    void failedAnswers_data();
    void failedAnswers();
    void trickleIsNoStall();
    void answerSizeLimit_data();
    void answerSizeLimit();
    void refusedConnection();
    void connectTimeOut();
    void untrustedCertificate();
    void certificateForAnotherHost();
    void networkFailures_data();
    void networkFailures();
    void keepsCookiesForTheRun();
    void proxy_data();
    void proxy();

private:
    TransferSettings settings() const;
    QString tableUrl(const FakeOtpServer &server) const;

    // Made once in initTestCase and kept for the whole run, since each HTTPS fake built in init
    // and the caFile of settings() both refer to it.
    std::unique_ptr<SelfSignedCertificate> m_certificate;
    // Rebuilt before each test function and data row, so recorded requests and queued answers
    // never carry over.
    std::unique_ptr<FakeOtpServer> m_https;
    std::unique_ptr<FakeOtpServer> m_http;
    // The day in every table URL, which the expected body lines depend on.
    const QDate m_day{2026, 9, 18};
};

TransferSettings TestDownloadClient::settings() const
{
    TransferSettings settings;
    // Trusting the self-signed certificate lets the HTTPS fake pass; tests clear or replace caFile
    // to provoke certificate errors.
    settings.caFile = m_certificate->certificatePath();
    settings.connectTimeout = 5s;
    // One second keeps stall tests short; the stall message and the trickle test's 500 ms pauses
    // are built around this value.
    settings.stallTimeout = 1s;
    return settings;
}

QString TestDownloadClient::tableUrl(const FakeOtpServer &server) const
{
    return server.tableUrl(m_day, {u"EUR"_s, u"JPY"_s});
}

void TestDownloadClient::initTestCase()
{
    m_certificate = std::make_unique<SelfSignedCertificate>();
}

void TestDownloadClient::init()
{
    m_https = std::make_unique<FakeOtpServer>(*m_certificate);
    m_http = std::make_unique<FakeOtpServer>();
}

void TestDownloadClient::sendsFixedHeaders()
{
    DownloadClient client({}, settings());
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    // value_or turns a success into an empty string, so a failure shows its message in the
    // comparison output.
    QCOMPARE(download(client, tableUrl(*m_https), body).value_or(QString()), QString());
    QCOMPARE(body.data(), m_https->table(m_day, {u"EUR"_s, u"JPY"_s}).toUtf8());

    // value(0) gives an empty request when none was recorded, so the comparisons fail instead of
    // indexing out of range.
    const RecordedRequest request = m_https->requests().value(0).request;
    QCOMPARE(request.method, "GET");
    QCOMPARE(request.version, "HTTP/1.1");
    // The fake offers TLS 1.3 too.
    QCOMPARE(request.tlsVersion, "TLSv1.2");
    // Names are lowercased and sorted so only the set of headers counts, not their order or case;
    // exactly these three may be sent.
    QStringList names;
    for (const auto &header : request.headers)
        names.append(QString::fromLatin1(header.first).toLower());
    names.sort();
    QCOMPARE(names, (QStringList{u"accept"_s, u"host"_s, u"user-agent"_s}));
    QCOMPARE(request.header("Accept"), "text/html, */*");
    QCOMPARE(request.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

void TestDownloadClient::tlsOnlyForExactScheme_data()
{
    QTest::addColumn<bool>("tlsServer");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("succeeds");

    // Only the lowercase https scheme turns on TLS. Any other casing is sent as plain HTTP, which
    // works against the plain fake and fails against the TLS one.
    QTest::newRow("https to TLS") << true << u"https://"_s << true;
    QTest::newRow("HTTPS to plain") << false << u"HTTPS://"_s << true;
    QTest::newRow("Https to plain") << false << u"Https://"_s << true;
    QTest::newRow("HTTPS to TLS") << true << u"HTTPS://"_s << false;
    QTest::newRow("http to plain") << false << u"http://"_s << true;
}

void TestDownloadClient::tlsOnlyForExactScheme()
{
    QFETCH(bool, tlsServer);
    QFETCH(QString, scheme);
    QFETCH(bool, succeeds);

    const FakeOtpServer &server = tlsServer ? *m_https : *m_http;
    // Keeps host, port and path from the fake's URL and puts the row's scheme in front.
    const QString address = scheme + tableUrl(server).section(u"://"_s, 1);
    DownloadClient client({}, settings());
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    const std::optional<QString> error = download(client, address, body);
    QCOMPARE(!error.has_value(), succeeds);
    if (succeeds)
        QVERIFY(body.data().contains("EUR;2026.09.18 05:56;1;"));
}

void TestDownloadClient::failedAnswers_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("writesNothing");

    const QString truncated = u"A válasz csonka: a kapcsolat az átvitel vége előtt megszakadt."_s;
    QTest::newRow("404") << FakeReply::withStatus(404, "<html>nincs ilyen</html>") << u"HTTP/1.1 404 Not Found"_s
                         << true;
    QTest::newRow("500") << FakeReply::withStatus(500, "hiba") << u"HTTP/1.1 500 Internal Server Error"_s << true;
    FakeReply redirect = FakeReply::withStatus(302, "");
    redirect.headers = {{"Location", "http://127.0.0.1:1/elsewhere"}};
    // The redirect is reported as a status error, not followed.
    QTest::newRow("redirect") << redirect << u"HTTP/1.1 302 Found"_s << true;
    // A cut-off transfer leaves what arrived in the body, so these rows expect a non-empty body;
    // status errors and the stall leave it empty.
    QTest::newRow("cut off") << FakeReply::withTransfer(FakeTransfer::CutOff) << truncated << false;
    QTest::newRow("cut off chunked") << FakeReply::withTransfer(FakeTransfer::CutOffChunked) << truncated << false;
    QTest::newRow("stall") << FakeReply::withTransfer(FakeTransfer::Stall)
                           << u"A kiszolgáló 1 másodpercig nem küldött adatot, az átvitel megszakadt."_s << true;
}

void TestDownloadClient::failedAnswers()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    QFETCH(bool, writesNothing);

    DownloadClient client({}, settings());
    QBuffer first;
    first.open(QIODevice::WriteOnly);
    QCOMPARE(download(client, tableUrl(*m_https), first).value_or(QString()), QString());
    // The failing request goes over the connection the first one left open.
    m_https->answerNext(reply);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    QCOMPARE(download(client, tableUrl(*m_https), body).value_or(QString()), error);
    QCOMPARE(body.data().isEmpty(), writesNothing);
    // The fake sees two requests, the good one and the failing one, with no retry.
    QCOMPARE(m_https->requests().size(), 2);
}

void TestDownloadClient::trickleIsNoStall()
{
    // Each pause is half the stall time-out, the whole transfer several of them.
    const QByteArray text = "0123456789";
    // The stall limit applies to each gap, not to the whole transfer, so this download must
    // succeed with all ten bytes.
    m_https->answerNext(FakeReply::withTrickle(text, 500ms));
    DownloadClient client({}, settings());
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    QCOMPARE(download(client, tableUrl(*m_https), body).value_or(QString()), QString());
    QCOMPARE(body.data(), text);
}

void TestDownloadClient::answerSizeLimit_data()
{
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<QString>("error");

    const QString tooLarge = u"A válasz nagyobb a megengedett 1 MiB-nál, ezért az átvitel megszakadt. A korlát a "
                             u"beállításfájl [Sources] szakaszának MaxAnswerMiB kulcsával emelhető."_s;
    QTest::newRow("at the limit") << AnswerLimit << QString();
    QTest::newRow("one byte over") << AnswerLimit + 1 << tooLarge;
    QTest::newRow("far over") << 4 * AnswerLimit << tooLarge;
}

void TestDownloadClient::answerSizeLimit()
{
    QFETCH(qint64, bodyBytes);
    QFETCH(QString, error);

    TransferSettings limited = settings();
    // A maxAnswerMiB of 1 means 1048576 bytes: that many pass, and 1048577 fail.
    limited.maxAnswerMiB = 1;
    const QByteArray text(bodyBytes, 'x');
    m_https->answerNext(FakeReply::withBody(text));
    DownloadClient client({}, limited);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    QCOMPARE(download(client, tableUrl(*m_https), body).value_or(QString()), error);
    if (error.isEmpty())
        QCOMPARE(body.data(), text);
    else
        QCOMPARE_LE(body.data().size(), AnswerLimit);
}

void TestDownloadClient::refusedConnection()
{
    // The libcurl part of the refusal message must name this port.
    const int port = closedLoopbackPort();
    DownloadClient client({}, settings());
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    const std::optional<QString> error = download(client, u"http://127.0.0.1:%1/x"_s.arg(port), body);
    QVERIFY(error);
    QVERIFY2(error->startsWith(Refused + u" (libcurl: Failed to connect to 127.0.0.1 port %1"_s.arg(port)),
             qPrintable(*error));
}

void TestDownloadClient::connectTimeOut()
{
    const FullListener listener;
    TransferSettings quick = settings();
    quick.connectTimeout = 1s;
    const QString address = u"http://127.0.0.1:%1/x"_s.arg(listener.port());
    // The attempt runs on its own thread so the wait below can be bounded; quick and address are
    // captured by reference and stay alive until it finishes.
    auto attempt = std::async(std::launch::async, [&quick, &address] {
        DownloadClient client({}, quick);
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        return download(client, address, body);
    });
    // Without the time-out libcurl waits for minutes, and its thread cannot be
    // joined: end the process rather than wait for CTest to kill it.
    if (attempt.wait_for(15s) != std::future_status::ready)
        qFatal("TestDownloadClient::connectTimeOut: the connection attempt was still waiting after 15 s.");
    // get() is only reached once the future is ready, so it does not block.
    const std::optional<QString> error = attempt.get();
    QVERIFY(error);
    QVERIFY2(error->startsWith(TimedOut + u" (libcurl: "_s), qPrintable(*error));
}

void TestDownloadClient::untrustedCertificate()
{
    TransferSettings withoutCa = settings();
    // With no CA file the self-signed certificate is unknown, and the failure comes before any
    // body byte.
    withoutCa.caFile.clear();
    DownloadClient client({}, withoutCa);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    const std::optional<QString> error = download(client, tableUrl(*m_https), body);
    QVERIFY(error);
    QVERIFY2(error->startsWith(Untrusted + u" (libcurl: SSL certificate problem"_s), qPrintable(*error));
    QVERIFY(body.data().isEmpty());
}

void TestDownloadClient::certificateForAnotherHost()
{
    // Trusted, but its only name is not the one the address asks for.
    const SelfSignedCertificate otherHost(u"rates.example.invalid"_s);
    // Trust comes from otherHost's own certificate file, so only the name check can fail, because
    // the URL asks for 127.0.0.1.
    const FakeOtpServer server(otherHost);
    TransferSettings trusting = settings();
    trusting.caFile = otherHost.certificatePath();
    DownloadClient client({}, trusting);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    const std::optional<QString> error = download(client, tableUrl(server), body);
    QVERIFY(error);
    QVERIFY2(error->startsWith(
                 Untrusted
                 + u" (libcurl: SSL: no alternative certificate subject name matches target host name '127.0.0.1'"_s),
             qPrintable(*error));
    QVERIFY(body.data().isEmpty());
    // The failure comes during the TLS handshake, so the fake records no request.
    QVERIFY(server.requests().isEmpty());
}

void TestDownloadClient::networkFailures_data()
{
    QTest::addColumn<NetworkFault>("fault");
    QTest::addColumn<QString>("advice");

    QTest::newRow("refused port") << NetworkFault::ClosedPort << Refused;
    QTest::newRow("unknown host") << NetworkFault::UnknownHost
                                  << u"A kiszolgáló neve nem oldható fel: nincs hálózati kapcsolat, vagy a név hibás. "
                                     u"Ellenőrizze a számítógép hálózati kapcsolatát és proxybeállításait, valamint a "
                                     u"beállításfájl [Sources] szakaszában megadott címet."_s;
    QTest::newRow("unknown proxy") << NetworkFault::UnknownProxy
                                   << u"A proxykiszolgáló neve nem oldható fel: nincs hálózati kapcsolat, vagy a név "
                                      u"hibás. Ellenőrizze a számítógép hálózati kapcsolatát és a proxy nevét a "
                                      u"beállításfájl [Proxy Settings] szakaszában, illetve a rendszer "
                                      u"proxybeállításaiban."_s;
    QTest::newRow("no answer") << NetworkFault::NoAnswer << TimedOut;
    QTest::newRow("self-signed certificate") << NetworkFault::SelfSigned << Untrusted;
    QTest::newRow("missing CA file") << NetworkFault::MissingCaFile
                                     << u"A megbízható tanúsítványok fájlja nem tölthető be. Ellenőrizze a "
                                        u"beállításfájl [Sources] szakaszának CAFile kulcsában megadott fájlt: "
                                        u"léteznie kell, és PEM formátumú tanúsítványokat kell tartalmaznia."_s;
    QTest::newRow("TLS to a plain server")
        << NetworkFault::TlsToPlain
        << u"A titkosított (TLS) kapcsolat nem jött létre a kiszolgálóval. Ellenőrizze, hogy a beállításfájl "
           u"[Sources] szakaszában megadott cím HTTPS-kiszolgálóra mutat-e, és hogy tűzfal vagy proxy nem zavarja-e "
           u"a titkosított forgalmat."_s;
}

void TestDownloadClient::networkFailures()
{
    QFETCH(NetworkFault, fault);
    QFETCH(QString, advice);

    // Made for every row but used only by NoAnswer, whose one-second connect time-out runs out
    // against it.
    const FullListener full;
    TransferSettings transfer = settings();
    ProxySettings proxy;
    // Each fault changes one setting; otherwise the client fetches the HTTPS table with the shared
    // settings.
    QString address = tableUrl(*m_https);
    switch (fault) {
    case NetworkFault::ClosedPort:
        address = u"http://127.0.0.1:%1/x"_s.arg(closedLoopbackPort());
        break;
    case NetworkFault::UnknownHost:
        // The reserved .invalid domain is never resolved, with or without a network.
        address = u"http://rates.example.invalid/x"_s;
        break;
    case NetworkFault::UnknownProxy:
        // The address stays the HTTPS table, but the request must go through a proxy whose name
        // cannot be resolved.
        proxy.proxyServer = u"proxy.example.invalid"_s;
        proxy.proxyPort = 8080;
        break;
    case NetworkFault::NoAnswer:
        transfer.connectTimeout = 1s;
        address = u"http://127.0.0.1:%1/x"_s.arg(full.port());
        break;
    case NetworkFault::SelfSigned:
        transfer.caFile.clear();
        break;
    case NetworkFault::MissingCaFile:
        // A path that does not exist gives its own message, unlike an empty caFile, which yields
        // the untrusted-certificate text.
        transfer.caFile = m_certificate->certificatePath() + u".missing"_s;
        break;
    case NetworkFault::TlsToPlain:
        // TLS is asked of the plain fake, so the handshake fails.
        address = u"https://"_s + tableUrl(*m_http).section(u"://"_s, 1);
        break;
    }

    DownloadClient client(proxy, transfer);
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    const QString error = download(client, address, body).value_or(QString());
    // libcurl's own text follows, on the same line.
    const QString prefix = advice + u" (libcurl: "_s;
    // The size check demands at least one character of libcurl text between the prefix and the
    // closing parenthesis.
    QVERIFY2(error.startsWith(prefix) && error.endsWith(u')') && error.size() > prefix.size() + 1, qPrintable(error));
    // The whole message must stay on one line.
    QVERIFY2(!error.contains(u'\n') && !error.contains(u'\r'), qPrintable(error));
    QVERIFY(body.data().isEmpty());
    // Every fault strikes before any request reaches either fake.
    QVERIFY(m_https->requests().isEmpty());
    QVERIFY(m_http->requests().isEmpty());
}

void TestDownloadClient::keepsCookiesForTheRun()
{
    // The HTTPS fake hands out this cookie with its answers.
    m_https->setCookie("session", "abc123");
    {
        DownloadClient client({}, settings());
        // Two downloads on one client: the second must send back the cookie the first received.
        for (int i = 0; i < 2; ++i) {
            QBuffer body;
            body.open(QIODevice::WriteOnly);
            QCOMPARE(download(client, tableUrl(*m_https), body).value_or(QString()), QString());
        }
    }
    // A new client, made after the first is destroyed, starts with no cookies, so cookies last
    // only as long as one DownloadClient.
    DownloadClient nextRun({}, settings());
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    QCOMPARE(download(nextRun, tableUrl(*m_https), body).value_or(QString()), QString());

    const QList<FakeOtpRequest> requests = m_https->requests();
    QCOMPARE(requests.size(), 3);
    QVERIFY(requests[0].cookies.isEmpty());
    QCOMPARE(requests[1].cookies, (HeaderList{{"session", "abc123"}}));
    QVERIFY(requests[2].cookies.isEmpty());
}

void TestDownloadClient::proxy_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("demand");
    // What each request that reached the proxy carried as Proxy-Authorization.
    QTest::addColumn<QByteArrayList>("authorizations");
    QTest::addColumn<QString>("error");

    // The Basic value the proxy accepts. The authorization lists use an empty entry for a request
    // sent without the header.
    const QByteArray good = "Basic " + QByteArray("anna:titok").toBase64();
    const QString refused = u"HTTP/1.1 407 Proxy Authentication Required"_s;
    for (const bool tls : {false, true}) {
        const char *scheme = tls ? "https" : "http";
        QTest::addRow("%s, no authorization", scheme)
            << tls << false << QString() << false << QByteArrayList{""} << QString();
        QTest::addRow("%s, basic sent in advance", scheme)
            << tls << true << u"anna"_s << true << QByteArrayList{good} << QString();
        // Without basic in advance, the client first goes unauthenticated, gets challenged, then
        // retries with the credentials, so two requests reach the proxy.
        QTest::addRow("%s, credentials after the challenge", scheme)
            << tls << false << u"anna"_s << true << QByteArrayList{"", good} << QString();
        QTest::addRow("%s, no credentials for a challenge", scheme)
            << tls << false << QString() << true << QByteArrayList{""} << refused;
        // Wrong credentials sent in advance are not retried: one request, then the 407 status as
        // the error.
        QTest::addRow("%s, rejected credentials", scheme)
            << tls << true << u"bela"_s << true << QByteArrayList{"Basic " + QByteArray("bela:titok").toBase64()}
            << refused;
    }
}

void TestDownloadClient::proxy()
{
    QFETCH(bool, tls);
    QFETCH(bool, basic);
    QFETCH(QString, user);
    QFETCH(bool, demand);
    QFETCH(QByteArrayList, authorizations);
    QFETCH(QString, error);

    FakeProxy proxy;
    if (demand)
        proxy.demandAuthorization(u"anna"_s, u"titok"_s);
    ProxySettings proxySettings;
    proxySettings.proxyServer = u"127.0.0.1"_s;
    proxySettings.proxyPort = proxy.port();
    proxySettings.basicAuthentication = basic;
    // The password is set only with a user, so rows without a user send no credentials at all.
    if (!user.isEmpty()) {
        proxySettings.proxyUsername = user;
        proxySettings.proxyPassword = u"titok"_s;
    }
    const FakeOtpServer &server = tls ? *m_https : *m_http;
    std::optional<QString> result;
    {
        // The client lives in its own scope and is destroyed before the proxy's and server's logs
        // are read.
        DownloadClient client(proxySettings, settings());
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        result = download(client, tableUrl(server), body);
        QCOMPARE(body.data().contains("EUR;"), error.isEmpty());
    }
    QCOMPARE(result.value_or(QString()), error);

    const QList<FakeProxyRequest> requests = proxy.requests();
    QByteArrayList sent;
    for (const FakeProxyRequest &request : requests)
        sent.append(request.proxyAuthorization);
    QCOMPARE(sent, authorizations);
    // Through the proxy, TLS goes in a CONNECT tunnel to the server's port, while plain HTTP sends
    // GET with the full URL; the last request shows which was used.
    const QByteArray target = tls ? "CONNECT 127.0.0.1:" + QByteArray::number(server.port()) + " HTTP/1.1"
                                  : "GET " + tableUrl(server).toUtf8() + " HTTP/1.1";
    QCOMPARE(requests.last().requestLine, target);
    // The server sees the table request only when the proxy let it through.
    QCOMPARE(server.requests().size(), error.isEmpty() ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestDownloadClient)
#include "TestDownloadClient.moc"
