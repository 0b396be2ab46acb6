/*
 * Turns a libcurl result code and libcurl's detail text into a one-line message for the user. A
 * truncated transfer gets a fixed message of its own. Codes the advice table knows get its
 * guidance, with libcurl's text after it in parentheses, and any other code gets libcurl's text
 * alone.
 */
#include "sources/NetworkErrorText.h"

#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace {

// What happened and what to check; empty for a code with no advice.
QString advice(CURLcode code)
{
    // Only the seven codes below have advice, in Hungarian. Each piece points at the network
    // connection, the proxy, the firewall, the certificate store, or keys in the settings file's
    // [Sources] or [Proxy Settings] section.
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
        // The empty result here is what makes networkErrorText show libcurl's text without advice.
        return {};
    }
}

} // namespace

QString networkErrorText(int curlCode, const QString &detail)
{
    const auto code = CURLcode(curlCode);
    // An answer that ends before its announced length would import a table
    // cut off in its last line, so it fails like any other error.
    if (code == CURLE_PARTIAL_FILE)
        return u"A válasz csonka: a kapcsolat az átvitel vége előtt megszakadt."_s;
    // A detail of only whitespace counts as none, and libcurl's generic text for the code, from
    // curl_easy_strerror, is used instead.
    const QString trimmed = detail.trimmed();
    const QString text = trimmed.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : trimmed;
    const QString what = advice(code);
    // For example, CURLE_COULDNT_CONNECT with the detail "Failed to connect" gives the connect
    // advice followed by " (libcurl: Failed to connect)". CURLE_WRITE_ERROR has no advice, so it
    // gives its text bare.
    return what.isEmpty() ? text : what + u" (libcurl: "_s + text + u')';
}
