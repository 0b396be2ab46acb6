#include "startup/SettingsFile.h"

#include "startup/IniFile.h"
#include "startup/StartupMessages.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
const QString ProxySection = u"Proxy Settings"_s;

bool usablePort(int port)
{
    return port >= 0 && port <= 65535;
}
} // namespace

ProxySettings readProxySettings(const QString &iniPath)
{
    const QString &section = ProxySection;
    const IniFile ini(iniPath);
    ProxySettings proxy;
    if (!ini.sectionHasKeys(section))
        return proxy;
    proxy.basicAuthentication = ini.readBool(section, u"BasicAuthentication"_s, proxy.basicAuthentication);
    proxy.proxyServer = ini.readString(section, u"ProxyServer"_s, proxy.proxyServer);
    // libcurl refuses a port it cannot use: the proxy's own then applies.
    const int port = ini.readInteger(section, u"ProxyPort"_s, proxy.proxyPort);
    proxy.proxyPort = usablePort(port) ? port : 0;
    proxy.proxyUsername = ini.readString(section, u"ProxyUsername"_s, proxy.proxyUsername);
    proxy.proxyPassword = ini.readString(section, u"ProxyPassword"_s, proxy.proxyPassword);
    return proxy;
}

namespace {

// A whole number in a range, or the default: one row per such key.
struct BoundedKey {
    QString section;
    QString key;
    int minimum;
    int maximum;
    int fallback;
    // What the value means, for the warning.
    QString meaning;
};

const BoundedKey MaxAnswerMiBKey{u"Sources"_s,      u"MaxAnswerMiB"_s,   1,
                                 MaxAnswerMiBLimit, DefaultMaxAnswerMiB, maxAnswerMiBMeaning()};
const BoundedKey MaxDailyChangeKey{u"Checks"_s,         u"MaxDailyChange"_s,   0,
                                   MaxDailyChangeLimit, DefaultMaxDailyChange, maxDailyChangeMeaning()};

// The value, or none when the file gives one the program cannot use.
std::optional<int> usableValue(const QString &text, const BoundedKey &bounded)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (!number || value < bounded.minimum || value > bounded.maximum)
        return std::nullopt;
    return value;
}

int readBounded(const IniFile &ini, const BoundedKey &bounded)
{
    const std::optional<QString> text = ini.value(bounded.section, bounded.key);
    return text ? usableValue(*text, bounded).value_or(bounded.fallback) : bounded.fallback;
}

} // namespace

SourceSettings readSourceSettings(const QString &iniPath)
{
    const QString section = u"Sources"_s;
    const IniFile ini(iniPath);
    SourceSettings sources;
    // A blank endpoint would leave nothing to connect to: it keeps the default.
    const auto endpoint = [&](const QString &key, const QString &defaultUrl) {
        const QString url = ini.readString(section, key, defaultUrl);
        return url.isEmpty() ? defaultUrl : url;
    };
    sources.mnbServiceUrl = endpoint(u"MNBServiceUrl"_s, sources.mnbServiceUrl);
    sources.otpBaseUrl = endpoint(u"OTPBaseUrl"_s, sources.otpBaseUrl);
    sources.caFile = ini.readString(section, u"CAFile"_s, sources.caFile);
    sources.maxAnswerMiB = readBounded(ini, MaxAnswerMiBKey);
    return sources;
}

CheckSettings readCheckSettings(const QString &iniPath)
{
    const IniFile ini(iniPath);
    CheckSettings checks;
    checks.maxDailyChange = readBounded(ini, MaxDailyChangeKey);
    return checks;
}

QStringList settingsWarnings(const QString &iniPath)
{
    const IniFile ini(iniPath);
    QStringList warnings;
    for (const BoundedKey *bounded : {&MaxAnswerMiBKey, &MaxDailyChangeKey}) {
        const std::optional<QString> text = ini.value(bounded->section, bounded->key);
        if (!text || usableValue(*text, *bounded))
            continue;
        warnings << unusableSettingMessage(bounded->section, bounded->key, *text, bounded->minimum, bounded->maximum,
                                           bounded->meaning, bounded->fallback);
    }
    // Read as the platform's profile routines read integers, hexadecimal too.
    if (const int port = ini.readInteger(ProxySection, u"ProxyPort"_s, 0); !usablePort(port)) {
        warnings << unusableProxyPortMessage(ProxySection, ini.readString(ProxySection, u"ProxyPort"_s, QString()));
    }
    return warnings;
}

QVector<bool> readStoredSelection(const QString &iniPath, const QString &section, const QStringList &codes)
{
    const IniFile ini(iniPath);
    QVector<bool> ticks;
    ticks.reserve(codes.size());
    for (const QString &code : codes)
        ticks.append(ini.readBool(section, code, false));
    return ticks;
}

namespace {
// A code from a bank's answer that would break the line structure of the
// file (or could never be read back) is not stored.
bool storableKey(const QString &code)
{
    static const QString forbidden = u"=\r\n"_s + QChar(0);
    return !code.isEmpty() && code.trimmed() == code && !code.startsWith(u'[') && !code.startsWith(u';')
        && std::none_of(code.begin(), code.end(), [](QChar c) { return forbidden.contains(c); });
}
} // namespace

void storeSelection(const QString &iniPath, const QString &section, const QVector<CurrencyTick> &ticks)
{
    QVector<QPair<QString, QString>> keys;
    keys.reserve(ticks.size());
    for (const CurrencyTick &tick : ticks) {
        if (storableKey(tick.code))
            keys.append({tick.code, tick.ticked ? u"1"_s : u"0"_s});
    }
    IniFile(iniPath).replaceSection(section, keys);
}
