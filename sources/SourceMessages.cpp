/*
 * Builds the Hungarian error messages that users see for the rate sources. They cover libcurl
 * setup and transfer failures, stalled or oversized downloads, download files, the service's
 * unreachable or error answers, and unreadable or incomplete XML answers. Each function only
 * formats text from its arguments. The shown callers throw these messages as SourceError.
 */
#include "sources/SourceMessages.h"

#include "sources/HttpSession.h"

#include <QDir>
#include <curl/curl.h>
#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {

// What happened and what to check; empty for a code with no advice.
QString advice(CURLcode code)
{
    // Advice exists only for the seven codes below. The empty default tells networkFailureMessage
    // to show libcurl's text alone.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return u"A kiszolgáló neve nem oldható fel: nincs hálózati kapcsolat, vagy a név hibás. Ellenőrizze a "
               u"számítógép hálózati kapcsolatát és proxybeállításait, valamint a beállításfájl [Sources] "
               u"szakaszában megadott címet."_s;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return u"A proxykiszolgáló neve nem oldható fel: nincs hálózati kapcsolat, vagy a név hibás. Ellenőrizze a "
               u"számítógép hálózati kapcsolatát és a proxy nevét a beállításfájl [Proxy Settings] szakaszában, "
               u"illetve a rendszer proxybeállításaiban."_s;
    case CURLE_COULDNT_CONNECT:
        return u"A kiszolgáló vagy a proxy elutasította a kapcsolatot, vagy nem érhető el. Ellenőrizze a "
               u"beállításfájl [Sources] szakaszában megadott címet és portot, a proxybeállításokat és a tűzfalat."_s;
    case CURLE_OPERATION_TIMEDOUT:
        return u"A kapcsolat nem jött létre a megengedett időn belül: a kiszolgáló nem válaszolt. Ellenőrizze a "
               u"számítógép hálózati kapcsolatát, a proxybeállításokat és a tűzfalat, majd próbálja újra később."_s;
    case CURLE_PEER_FAILED_VERIFICATION:
        return u"A kiszolgáló tanúsítványa nem megbízható: ismeretlen kiadótól származik, lejárt, vagy nem erre a "
               u"címre szól. Ellenőrizze a számítógép dátum- és időbeállítását, a rendszer tanúsítványtárát és a "
               u"beállításfájl [Sources] szakaszának CAFile kulcsát."_s;
    case CURLE_SSL_CACERT_BADFILE:
        return u"A megbízható tanúsítványok fájlja nem tölthető be. Ellenőrizze a beállításfájl [Sources] "
               u"szakaszának CAFile kulcsában megadott fájlt: léteznie kell, és PEM formátumú tanúsítványokat kell "
               u"tartalmaznia."_s;
    case CURLE_SSL_CONNECT_ERROR:
        return u"A titkosított (TLS) kapcsolat nem jött létre a kiszolgálóval. Ellenőrizze, hogy a beállításfájl "
               u"[Sources] szakaszában megadott cím HTTPS-kiszolgálóra mutat-e, és hogy tűzfal vagy proxy nem "
               u"zavarja-e a titkosított forgalmat."_s;
    default:
        return {};
    }
}

} // namespace

QString networkLibraryStartMessage(const QString &libcurlText)
{
    return u"A hálózati könyvtár (libcurl) nem indítható: %1"_s.arg(libcurlText);
}

// The option number is printed as given, beside libcurl's own text for the failure.
QString networkLibraryOptionMessage(int option, const QString &libcurlText)
{
    return u"A hálózati könyvtár (libcurl) nem állítható be (%1. beállítás): %2"_s.arg(option).arg(libcurlText);
}

QString networkFailureMessage(int curlCode, const QString &detail)
{
    // A partial transfer fails with its own text before the detail is looked at. Otherwise a blank
    // detail falls back to curl_easy_strerror, and advice, where there is some, comes first with
    // libcurl's text in parentheses.
    const auto code = CURLcode(curlCode);
    // An answer that ends before its announced length would import a table
    // cut off in its last line, so it fails like any other error.
    if (code == CURLE_PARTIAL_FILE)
        return u"A válasz csonka: a kapcsolat az átvitel vége előtt megszakadt."_s;
    const QString trimmed = detail.trimmed();
    const QString text = trimmed.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : trimmed;
    const QString what = advice(code);
    return what.isEmpty() ? text : what + u" (libcurl: "_s + text + u')';
}

QString stalledTransferMessage(std::chrono::milliseconds stallTimeout)
{
    // The timeout is shown in seconds with any fraction kept: 30000 ms gives 30, 1500 ms gives
    // 1.5.
    return u"A kiszolgáló %1 másodpercig nem küldött adatot, az átvitel megszakadt."_s.arg(
        QString::number(stallTimeout.count() / 1000.0));
}

QString answerTooLargeMessage(int maxAnswerMiB)
{
    return u"A válasz nagyobb a megengedett %1 MiB-nál, ezért az átvitel megszakadt. A korlát a "
           u"beállításfájl [Sources] szakaszának MaxAnswerMiB kulcsával emelhető."_s.arg(maxAnswerMiB);
}

QString downloadWriteMessage(const QString &errorText)
{
    return u"A letöltött adatok nem írhatók ki: %1"_s.arg(errorText);
}

QString downloadFileMessage(const QString &folder, const QString &errorText)
{
    // The folder is shown with the platform's separators, so on Windows a/b appears as a\b.
    return u"A letöltési fájl nem hozható létre a(z) %1 mappában: %2"_s.arg(QDir::toNativeSeparators(folder),
                                                                            errorText);
}

QString serviceUnreachableMessage(const QString &endpoint, const QString &errorText)
{
    // The endpoint goes through displayAddress before it is shown, as in the error-status message
    // below.
    return u"Az MNB árfolyam-szolgáltatása nem érhető el (%1): %2"_s.arg(displayAddress(endpoint), errorText);
}

QString serviceErrorStatusMessage(const QString &endpoint, const QString &statusLine)
{
    return u"Az MNB árfolyam-szolgáltatása hibával válaszolt (%1): %2"_s.arg(displayAddress(endpoint), statusLine);
}

QString faultWithoutReasonMessage()
{
    return u"A jegybank szolgáltatása hibát jelzett, de nem adta meg az okát."_s;
}

QString unreadableXmlMessage(const pugi::xml_parse_result &result)
{
    // pugixml's offset counts from zero, so one is added: an error at the first byte reads as byte
    // 1.
    return u"A jegybank válasza nem olvasható XML-dokumentum (%1, a(z) %2. bájtnál)."_s
        .arg(QString::fromUtf8(result.description()))
        .arg(result.offset + 1);
}

QString missingResultMessage()
{
    // Thrown when an envelope holds no element whose local name ends in Result, and when the
    // service's answer is a bare document rather than an envelope.
    return u"A jegybank válaszából hiányzik az eredmény elem."_s;
}
