// The settings-file reader and its one writer: the input is the file, put
// on a tmpfs when there is one. Reads the proxy, the sources and a stored
// selection, stores a selection and reads everything back.

#include "FuzzCheck.h"
#include "startup/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"Magyar Nemzeti Bank"_s;

struct Settings {
    ProxySettings proxy;
    SourceSettings sources;
    QVector<bool> selection;

    bool operator==(const Settings &o) const
    {
        return proxy.basicAuthentication == o.proxy.basicAuthentication && proxy.proxyServer == o.proxy.proxyServer
            && proxy.proxyPort == o.proxy.proxyPort && proxy.proxyUsername == o.proxy.proxyUsername
            && proxy.proxyPassword == o.proxy.proxyPassword && sources.mnbServiceUrl == o.sources.mnbServiceUrl
            && sources.otpBaseUrl == o.sources.otpBaseUrl && sources.caFile == o.sources.caFile
            && sources.maxAnswerMiB == o.sources.maxAnswerMiB && selection == o.selection;
    }
};

const QString &folder()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString shm = u"/dev/shm"_s;
        return QDir(shm).exists() ? std::make_unique<QTemporaryDir>(shm + u"/arfolyam-fuzz-XXXXXX"_s)
                                  : std::make_unique<QTemporaryDir>();
    }();
    static const QString path = dir->path();
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

Settings readSettings(const QString &path, const QStringList &codes)
{
    Settings s{readProxySettings(path), readSourceSettings(path), readStoredSelection(path, Section, codes)};
    FUZZ_CHECK(s.selection.size() == codes.size());
    FUZZ_CHECK(!s.sources.mnbServiceUrl.isEmpty() && !s.sources.otpBaseUrl.isEmpty());
    FUZZ_CHECK(s.sources.maxAnswerMiB >= 1 && s.sources.maxAnswerMiB <= MaxAnswerMiBLimit);
    for (const QString *value : {&s.proxy.proxyServer, &s.proxy.proxyUsername, &s.proxy.proxyPassword,
                                 &s.sources.mnbServiceUrl, &s.sources.otpBaseUrl, &s.sources.caFile})
        FUZZ_CHECK(value->size() <= 2047);
    return s;
}

// Codes to tick: the usual ones, a few that may not be stored, and the
// names before "=" on the file's lines.
QStringList codesOf(const QByteArray &bytes)
{
    QStringList codes = {u"EUR"_s, u"usd"_s, u"USD"_s, u" CHF"_s, u"[X"_s, u";Y"_s, u"A=B"_s, QString()};
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (qsizetype i = 0; i < lines.size() && codes.size() < 24; ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        if (equals >= 0)
            codes.append(lines[i].left(std::min<qsizetype>(equals, 64)).trimmed());
    }
    return codes;
}

bool storable(const QString &code)
{
    return !code.isEmpty() && code.trimmed() == code && !code.startsWith(u'[') && !code.startsWith(u';')
        && !code.contains(u'=') && !code.contains(u'\r') && !code.contains(u'\n') && !code.contains(QChar(u'\0'));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString path = folder() + u"/arfolyam.ini"_s;
    const QString extended = folder() + u"/extended.ini"_s;
    const QStringList codes = codesOf(bytes);

    writeFile(path, bytes);
    const Settings before = readSettings(path, codes);
    FUZZ_CHECK(readSettings(path, codes) == before);

    // One more line break at the end changes no value.
    writeFile(extended, bytes + '\n');
    FUZZ_CHECK(readSettings(extended, codes) == before);

    QVector<CurrencyTick> ticks;
    for (qsizetype i = 0; i < codes.size(); ++i)
        ticks.append({codes[i], (qHash(codes[i]) + size + i) % 3 == 0});
    storeSelection(path, Section, ticks);

    // The section holds the stored ticks alone, a later tick of the same
    // name winning; nothing outside it changed.
    QVector<bool> expected(codes.size(), false);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (!storable(codes[i]))
            continue;
        for (const CurrencyTick &tick : std::as_const(ticks)) {
            if (storable(tick.code) && tick.code.compare(codes[i], Qt::CaseInsensitive) == 0)
                expected[i] = tick.ticked;
        }
    }
    Settings after = readSettings(path, codes);
    FUZZ_CHECK(after.selection == expected);
    after.selection = before.selection;
    FUZZ_CHECK(after == before);

    // Storing the same ticks again leaves the file as it is.
    const QByteArray stored = readFile(path);
    storeSelection(path, Section, ticks);
    FUZZ_CHECK(readFile(path) == stored);
    return 0;
}
