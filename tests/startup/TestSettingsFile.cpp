/*
 * Exercises the settings-file functions against real INI files written into a fresh temporary
 * folder for each test. readProxySettings, readSourceSettings and readCheckSettings parse their
 * sections, settingsWarnings lists the values that were rejected, and readStoredSelection and
 * storeSelection read and rewrite one section's currency ticks. Each test either writes the file
 * with writeText or leaves it absent, then calls the function under test on iniPath(). It compares
 * the returned fields, or the raw text read back with readText. init runs before every test
 * function and every data row, so no file carries over from one case to the next.
 */
#include "startup/IniFile.h"
#include "startup/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Section names used by the selection tests. Otp holds accented letters, so storing it and reading
// it back checks that section names survive the UTF-8 round trip.
const QString Mnb = u"Magyar Nemzeti Bank"_s;
const QString Otp = u"Országos TakarékPénztár"_s;

// Replaces any earlier content with the UTF-8 bytes of text. QVERIFY inside a void helper returns
// only from this helper, so a failed open stops the writing but not the calling test.
void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Decodes the whole file as UTF-8. It returns a null QString when the file cannot be opened, so a
// comparison against the expected text fails instead of crashing.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void proxy_data();
    void proxy();
    void sources_data();
    void sources();
    void answerLimit_data();
    void answerLimit();
    void storedSelection_data();
    void storedSelection();
    void storeThenReadBack();
    void unlistedCurrencyDisappearsAtNextStore();
    void storeFailureNamesTheFile();
    void codesThatWouldBreakTheFileAreNotStored();

private:
    // Every test uses the same file name inside the current temporary folder. Because init
    // replaces m_dir, the full path differs from one case to the next.
    QString iniPath() const { return m_dir->filePath(u"arfolyam.ini"_s); }

    // Held through unique_ptr so init can swap in a new folder. Destroying the old QTemporaryDir
    // removes it together with everything written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A null content means no file is written at all. The rows pin down several rules. The section
// name matches in any case, and keys under another section are ignored. The port is read with base
// detection, so 0x1F gives 31. A non-number gives 0 silently, while an out-of-range number gives 0
// plus one warning. Any nonzero integer turns basic authentication on, but yes does not.
// Surrounding quotes are stripped and the blanks inside them are kept.
void TestSettingsFile::proxy_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Whether a warning names the port.
    QTest::addColumn<bool>("warned");

    QTest::newRow("no file") << QString() << false << QString() << 0 << QString() << QString() << false;
    QTest::newRow("empty section") << u"[Proxy Settings]\r\n\r\n[Other]\r\nProxyPort=1\r\n"_s << false << QString() << 0
                                   << QString() << QString() << false;
    QTest::newRow("all keys") << u"[proxy settings]\r\nBasicAuthentication=1\r\nProxyServer=proxy.local\r\n"
                                 "ProxyPort=3128\r\nProxyUsername=józsef\r\nProxyPassword=\" titok= \"\r\n"_s
                              << true << u"proxy.local"_s << 3128 << u"józsef"_s << u" titok= "_s << false;
    QTest::newRow("hex port") << u"[Proxy Settings]\r\nProxyPort=0x1F\r\n"_s << false << QString() << 31 << QString()
                              << QString() << false;
    QTest::newRow("port abc") << u"[Proxy Settings]\r\nProxyPort=abc\r\n"_s << false << QString() << 0 << QString()
                              << QString() << false;
    // libcurl would refuse them, and the HTTP client could not be set up.
    QTest::newRow("port too large") << u"[Proxy Settings]\r\nProxyPort=70000\r\n"_s << false << QString() << 0
                                    << QString() << QString() << true;
    QTest::newRow("port negative") << u"[Proxy Settings]\r\nProxyPort=-1\r\n"_s << false << QString() << 0 << QString()
                                   << QString() << true;
    QTest::newRow("basic 2") << u"[Proxy Settings]\r\nBasicAuthentication=2\r\n"_s << true << QString() << 0
                             << QString() << QString() << false;
    QTest::newRow("basic yes") << u"[Proxy Settings]\r\nBasicAuthentication=yes\r\n"_s << false << QString() << 0
                               << QString() << QString() << false;
}

void TestSettingsFile::proxy()
{
    QFETCH(QString, content);
    QFETCH(bool, basic);
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, warned);
    if (!content.isNull())
        writeText(iniPath(), content);

    const ProxySettings proxy = readProxySettings(iniPath());
    const QStringList warnings = settingsWarnings(iniPath());
    // Exactly one warning is expected in the out-of-range port rows, and none anywhere else.
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    // content.section('=', 1) takes everything after the first '='. In these rows that is the
    // port, for example "70000\r\n", which trims to "70000". The warning must quote that value
    // right after the opening quote mark.
    if (warned)
        QVERIFY2(warnings[0].contains(u"a ProxyPort értéke („"_s + content.section(u'=', 1).trimmed()),
                 qPrintable(warnings[0]));
    QCOMPARE(proxy.basicAuthentication, basic);
    QCOMPARE(proxy.proxyServer, server);
    QCOMPARE(proxy.proxyPort, port);
    QCOMPARE(proxy.proxyUsername, user);
    QCOMPARE(proxy.proxyPassword, password);
}

// With no file, the default endpoints apply and there is no CA file. All three keys can be
// redirected. An empty value, or an empty quoted string, keeps the default URL rather than an
// empty one. These files use bare \n line ends, so the reader must accept those as well as \r\n.
void TestSettingsFile::sources_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("mnb");
    QTest::addColumn<QString>("otp");
    QTest::addColumn<QString>("caFile");

    const QString mnb = u"http://www.mnb.hu/arfolyamok.asmx"_s;
    const QString otp = u"https://www.otpbank.hu"_s;
    QTest::newRow("no file") << QString() << mnb << otp << QString();
    QTest::newRow("redirected") << u"[Sources]\nMNBServiceUrl=http://127.0.0.1:8080/arfolyamok.asmx\n"
                                   "OTPBaseUrl=https://127.0.0.1:8443\nCAFile=/tmp/ca.pem\n"_s
                                << u"http://127.0.0.1:8080/arfolyamok.asmx"_s << u"https://127.0.0.1:8443"_s
                                << u"/tmp/ca.pem"_s;
    QTest::newRow("blank endpoints keep the defaults")
        << u"[Sources]\nMNBServiceUrl=\nOTPBaseUrl=\"\"\n"_s << mnb << otp << QString();
}

void TestSettingsFile::sources()
{
    QFETCH(QString, content);
    QFETCH(QString, mnb);
    QFETCH(QString, otp);
    QFETCH(QString, caFile);
    if (!content.isNull())
        writeText(iniPath(), content);

    const SourceSettings sources = readSourceSettings(iniPath());
    QCOMPARE(sources.mnbServiceUrl, mnb);
    QCOMPARE(sources.otpBaseUrl, otp);
    QCOMPARE(sources.caFile, caFile);
}

// Two keys share one test. Sources rows test MaxAnswerMiB: default 16, and the rows accept 1 to
// 1024. Checks rows test MaxDailyChange: default 50, and the rows accept 0 to 1000, with 0 kept as
// a valid setting. A null value writes only the section header, so the default applies without a
// warning. An empty string writes "Key=" and is rejected with a warning.
void TestSettingsFile::answerLimit_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("limit");
    // Whether a warning names the key.
    QTest::addColumn<bool>("warned");
    const QString sources = u"Sources"_s;
    QTest::newRow("unset") << sources << QString() << 16 << false;
    QTest::newRow("raised") << sources << u"64"_s << 64 << false;
    QTest::newRow("lowered") << sources << u"1"_s << 1 << false;
    QTest::newRow("the largest") << sources << u"1024"_s << 1024 << false;
    QTest::newRow("blanks around") << sources << u" 32 "_s << 32 << false;
    // Out of range or no number: the default, never no limit at all.
    QTest::newRow("zero") << sources << u"0"_s << 16 << true;
    QTest::newRow("negative") << sources << u"-5"_s << 16 << true;
    QTest::newRow("too large") << sources << u"1025"_s << 16 << true;
    QTest::newRow("not a number") << sources << u"sok"_s << 16 << true;
    QTest::newRow("empty") << sources << u""_s << 16 << true;
    const QString checks = u"Checks"_s;
    QTest::newRow("jump guard unset") << checks << QString() << 50 << false;
    QTest::newRow("jump guard off") << checks << u"0"_s << 0 << false;
    QTest::newRow("jump guard stricter") << checks << u"10"_s << 10 << false;
    QTest::newRow("jump guard at its largest") << checks << u"1000"_s << 1000 << false;
    QTest::newRow("jump guard negative") << checks << u"-1"_s << 50 << true;
    QTest::newRow("jump guard too large") << checks << u"2000"_s << 50 << true;
    QTest::newRow("jump guard not a number") << checks << u"fél"_s << 50 << true;
}

// MaxAnswerMiB and MaxDailyChange: a value the program cannot use keeps
// the default and is named in a warning.
void TestSettingsFile::answerLimit()
{
    QFETCH(QString, section);
    QFETCH(QString, value);
    QFETCH(int, limit);
    QFETCH(bool, warned);
    // The section decides which key the row tests, and the same choice picks the reader below.
    const QString key = section == u"Sources" ? u"MaxAnswerMiB"_s : u"MaxDailyChange"_s;
    // For example, Sources with "1025" writes "[Sources]\nMaxAnswerMiB=1025\n". The null value of
    // the unset rows writes the header alone.
    writeText(iniPath(), value.isNull() ? u"[%1]\n"_s.arg(section) : u"[%1]\n%2=%3\n"_s.arg(section, key, value));
    const int read = section == u"Sources" ? readSourceSettings(iniPath()).maxAnswerMiB
                                           : readCheckSettings(iniPath()).maxDailyChange;
    QCOMPARE(read, limit);
    const QStringList warnings = settingsWarnings(iniPath());
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    // The warning must name the section, the key and the trimmed value at its start. It must end
    // by naming the default that takes over, so " 32 " would be quoted as 32.
    if (warned) {
        QVERIFY2(warnings[0].startsWith(u"A beállításfájl [%1] szakaszában a %2 értéke („%3”) nem használható"_s.arg(
                     section, key, value.trimmed())),
                 qPrintable(warnings[0]));
        QVERIFY2(warnings[0].endsWith(u"Helyette az alapértelmezett %1 érvényes."_s.arg(limit)),
                 qPrintable(warnings[0]));
    }
}

// The expected vector follows the code order EUR, USD, CHF, GBP passed below. A code missing from
// the file reads false, and section and key names match in any case. Only the requested bank's
// section counts. A flag is ticked only when it parses as a nonzero integer, so 2 and 0x1 are true
// while yes and an empty value are false.
void TestSettingsFile::storedSelection_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QVector<bool>>("expected");

    QTest::newRow("no file") << QString() << Mnb << QVector<bool>{false, false, false, false};
    QTest::newRow("stored example") << u"[Magyar Nemzeti Bank]\r\nEUR=1\r\nUSD=1\r\nCHF=0\r\n"_s << Mnb
                                    << QVector<bool>{true, true, false, false};
    QTest::newRow("section in lower case")
        << u"[magyar nemzeti bank]\r\nchf=1\r\n"_s << Mnb << QVector<bool>{false, false, true, false};
    QTest::newRow("other bank's section")
        << u"[Magyar Nemzeti Bank]\r\nEUR=1\r\n"_s << Otp << QVector<bool>{false, false, false, false};
    QTest::newRow("odd flags") << u"[Országos TakarékPénztár]\r\nEUR=yes\r\nUSD=2\r\nCHF=\r\nGBP=0x1\r\n"_s << Otp
                               << QVector<bool>{false, true, false, true};
}

void TestSettingsFile::storedSelection()
{
    QFETCH(QString, content);
    QFETCH(QString, section);
    QFETCH(QVector<bool>, expected);
    if (!content.isNull())
        writeText(iniPath(), content);
    QCOMPARE(readStoredSelection(iniPath(), section, {u"EUR"_s, u"USD"_s, u"CHF"_s, u"GBP"_s}), expected);
}

// storeSelection keeps the sections already in the file and adds an empty line before the new
// section. It writes the keys in the order given, as 1 or 0, with \r\n line ends. Reading back
// JPY, which was never stored, gives false.
void TestSettingsFile::storeThenReadBack()
{
    writeText(iniPath(), u"[Proxy Settings]\r\nProxyServer=proxy.local\r\n"_s);
    storeSelection(iniPath(), Otp, {{u"CHF"_s, false}, {u"EUR"_s, true}, {u"GBP"_s, false}, {u"USD"_s, true}});

    QCOMPARE(readText(iniPath()),
             u"[Proxy Settings]\r\nProxyServer=proxy.local\r\n\r\n"
             "[Országos TakarékPénztár]\r\nCHF=0\r\nEUR=1\r\nGBP=0\r\nUSD=1\r\n"_s);
    QCOMPARE(readStoredSelection(iniPath(), Otp, {u"EUR"_s, u"USD"_s, u"CHF"_s, u"GBP"_s, u"JPY"_s}),
             (QVector<bool>{true, true, false, false, false}));
    QCOMPARE(readProxySettings(iniPath()).proxyServer, u"proxy.local"_s);
}

// Storing a bank replaces its whole section: HRK, left out of the third call, is gone. The Otp
// section stored in between stays untouched. The third call names the section in upper case, and
// its values are what the readers see afterwards.
void TestSettingsFile::unlistedCurrencyDisappearsAtNextStore()
{
    storeSelection(iniPath(), Mnb, {{u"EUR"_s, true}, {u"HRK"_s, true}});
    storeSelection(iniPath(), Otp, {{u"USD"_s, true}});
    storeSelection(iniPath(), u"MAGYAR NEMZETI BANK"_s, {{u"EUR"_s, false}, {u"USD"_s, true}});

    // Reading through IniFile with a fallback shows that the HRK key itself is absent, not merely
    // stored as 0.
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(Mnb, u"HRK"_s, u"gone"_s), u"gone"_s);
    QCOMPARE(readStoredSelection(iniPath(), Mnb, {u"EUR"_s, u"USD"_s}), (QVector<bool>{false, true}));
    QCOMPARE(readStoredSelection(iniPath(), Otp, {u"USD"_s}), QVector<bool>{true});
}

// A failed write throws IniWriteError, and its message holds the full path that storeSelection
// tried to write.
void TestSettingsFile::storeFailureNamesTheFile()
{
    // A parent that is a regular file stops the write for root as well.
    const QString blocker = m_dir->filePath(u"not-a-folder"_s);
    writeText(blocker, u"x"_s);
    const QString path = blocker + u"/arfolyam.ini"_s;
    try {
        storeSelection(path, Mnb, {{u"EUR"_s, true}});
        QFAIL("storing did not fail");
    } catch (const IniWriteError &error) {
        QCOMPARE(error.message(), u"Unable to write to "_s + path);
    }
}

// Codes that contain '=', start with '[', contain a line break, or are empty are dropped without
// an error. The remaining codes are stored in order, so each stored code keeps exactly one key
// line.
void TestSettingsFile::codesThatWouldBreakTheFileAreNotStored()
{
    storeSelection(iniPath(), Mnb,
                   {{u"EUR"_s, true},
                    {u"E=R"_s, true},
                    {u"[AB"_s, true},
                    {u"U\nSD"_s, true},
                    {QString(), true},
                    {u"USD"_s, false}});
    QCOMPARE(readText(iniPath()), u"[Magyar Nemzeti Bank]\r\nEUR=1\r\nUSD=0\r\n"_s);
    QCOMPARE(readStoredSelection(iniPath(), Mnb, {u"EUR"_s, u"USD"_s}), (QVector<bool>{true, false}));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "TestSettingsFile.moc"
