/*
 * Test support that runs arfolyam-cli as a child process against fake bank servers and builds the
 * texts the tests expect from it. runCli prepares a clean environment, starts the program and
 * hands it to finishCli, which gathers both output streams and the exit code. FakeBanks owns both
 * fake servers and a temporary folder holding a settings file that points at them; settingsSwitch
 * passes that file to a run and addSettings extends it. The other functions write settings files,
 * make up central-bank rate documents, and spell out the expected standard output and error
 * entries.
 */
#include "CliHarness.h"

#include "cli/ConsoleView.h"
#include "export/WorkingDays.h"
#include "fakes/SelfSignedCertificate.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

using namespace Qt::StringLiterals;

const QString ShowClosingLine = u"Az adatbázis nem változott (/show).\n"_s;

CliRun runCli(const QStringList &arguments, const QList<std::pair<QString, QString>> &variables)
{
    QTemporaryDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // curl reads these proxy variables itself, so they are removed to keep the runner's requests
    // to the loopback fakes from being sent to a proxy.
    for (const QString &name : {u"http_proxy"_s, u"https_proxy"_s, u"HTTP_PROXY"_s, u"HTTPS_PROXY"_s, u"all_proxy"_s,
                                u"ALL_PROXY"_s, u"ISC_USER"_s, u"ISC_PASSWORD"_s})
        environment.remove(name);
    environment.insert(u"TMPDIR"_s, temp.path());
    // Inserted last, so a test can still set a proxy variable, a credential or its own TMPDIR.
    for (const auto &[name, value] : variables)
        environment.insert(name, value);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(ARFOLYAM_CLI), arguments);
    // temp is deleted on return, which is only after finishCli has waited for the process to end.
    return finishCli(process, 60000);
}

CliRun finishCli(QProcess &process, int deadlineMs)
{
    CliRun run;
    const bool finished = process.waitForFinished(deadlineMs);
    // Read even on timeout, so a hung run still shows what it printed.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (!finished || process.exitStatus() != QProcess::NormalExit) {
        // Kill then wait, so the process is gone before the QProcess is destroyed; a crash or a
        // program that never started is reported the same way and exitCode stays -1.
        process.kill();
        process.waitForFinished();
        run.err = u"arfolyam-cli did not end by itself: %1\n"_s.arg(process.errorString()) + run.err;
        return run;
    }
    run.exitCode = process.exitCode();
    return run;
}

void writeSettings(const QString &path, const SourceSettings &sources, const ProxySettings &proxy)
{
    QString text = u"[Sources]\r\nMNBServiceUrl=%1\r\nOTPBaseUrl=%2\r\nCAFile=%3\r\n"_s.arg(
        sources.mnbServiceUrl, sources.otpBaseUrl, sources.caFile);
    // Written only when it differs from the default, so most runs see a file without this key.
    if (sources.maxAnswerMiB != DefaultMaxAnswerMiB)
        text += u"MaxAnswerMiB=%1\r\n"_s.arg(sources.maxAnswerMiB);
    if (!proxy.proxyServer.isEmpty()) {
        // Each chained arg fills the lowest placeholder left: 1 or 0 for %1, server %2, port %3,
        // then username and password fill %4 and %5 together.
        text += u"\r\n[Proxy Settings]\r\nBasicAuthentication=%1\r\nProxyServer=%2\r\nProxyPort=%3\r\n"
                "ProxyUsername=%4\r\nProxyPassword=%5\r\n"_s.arg(proxy.basicAuthentication ? 1 : 0)
                    .arg(proxy.proxyServer)
                    .arg(proxy.proxyPort)
                    .arg(proxy.proxyUsername, proxy.proxyPassword);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("The test settings file cannot be written: " + path.toStdString());
}

QString connectSteps(int through)
{
    const QStringList labels = {
        u"Csatlakozás a bank szerveréhez..."_s,
        u"Árfolyaminformációkat tartalmazó oldal letöltése..."_s,
        u"Árfolyaminformációkat tartalmazó oldal elemzése...."_s,
        u"Árfolyam-táblázat létrehozása a Belmora Ügyviteli Rendszer számára..."_s,
        u"Bank szerverével létrehozott kapcsolat bontása..."_s,
    };
    QString text;
    // through must lie between 0 and 5: connectSteps(2) gives the first two labels, each on its
    // own line.
    for (const QString &label : labels.first(through))
        text += label + u'\n';
    return text;
}

QString shownRates(const RateList &list)
{
    return connectSteps() + rateListText(list) + ShowClosingLine;
}

QStringList lines(const QString &text)
{
    // A text ending in a line break gives a last empty element: "a\nb\n" yields {"a", "b", ""}.
    return text.split(u'\n');
}

QString mnbRate(const QString &code, const QString &value, const QString &unit)
{
    return u"<Rate unit=\"%1\" curr=\"%2\">%3</Rate>"_s.arg(unit, code, value);
}

QString mnbDay(const QString &date, const QString &rates)
{
    return u"<Day date=\"%1\">%2</Day>"_s.arg(date, rates);
}

QString mnbCurrent(const QString &rates, const QDate &day)
{
    return u"<MNBCurrentExchangeRates>%1</MNBCurrentExchangeRates>"_s.arg(mnbDay(day.toString(Qt::ISODate), rates));
}

QString mnbHistory(const QString &days)
{
    return u"<MNBExchangeRates>%1</MNBExchangeRates>"_s.arg(days);
}

QDate workingDayBefore(const QDate &day)
{
    // Starts one day back even when day itself is a working day, then steps back past each day
    // isWorkingDay rejects.
    QDate before = day.addDays(-1);
    while (!isWorkingDay(DateTime::fromDate(before)))
        before = before.addDays(-1);
    return before;
}

QString errorEntry(int number, const QStringList &messageLines)
{
    // errorEntry(1, {"a", "b"}) gives "[Hibaüzenet sorszáma: 1]\na\nb\n \n".
    return u"[Hibaüzenet sorszáma: %1]\n"_s.arg(number) + messageLines.join(u'\n') + u"\n \n"_s;
}

FakeBanks::FakeBanks(const SelfSignedCertificate &certificate)
    : otp(certificate)
{
    if (!m_folder.isValid())
        throw std::runtime_error("No temporary folder for the test settings.");
    writeSettings(m_folder.filePath(u"arfolyam.ini"_s), {mnb.url(), otp.origin(), certificate.certificatePath()});
}

QString FakeBanks::settingsSwitch() const
{
    return u"/settings"_s + m_folder.filePath(u"arfolyam.ini"_s);
}

void FakeBanks::addSettings(const QString &lines)
{
    QFile file(m_folder.filePath(u"arfolyam.ini"_s));
    if (!file.open(QIODevice::Append) || file.write(u"\r\n"_s.append(lines).toUtf8()) < 0)
        throw std::runtime_error("The test settings file cannot be written.");
}

bool FakeBanks::untouched() const
{
    return mnb.calls().isEmpty() && otp.requests().isEmpty();
}

QByteArray otpFixtureTable(const QDate &day)
{
    QFile file(QString::fromUtf8(ARFOLYAM_TEST_DATA "/otp-rates-2026-09-18.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The OTP fixture table cannot be read.");
    // Every occurrence of the fixture's dotted date is replaced, so the table looks issued on day.
    return file.readAll().replace("2026.09.18", day.toString(u"yyyy.MM.dd"_s).toLatin1());
}

QString otpFixtureList(int rateType, bool onlyMiddle)
{
    if (onlyMiddle) {
        return u"Pénznem\tEgység\tKözép\n"
               "EUR\t1\t363.52\nUSD\t1\t316.48\nCHF\t1\t383.90\nGBP\t1\t423.31\n"
               "JPY\t100\t200.61\nCZK\t1\t14.94\nPLN\t1\t83.31\n"_s;
    }
    // rateType picks one of these three, so it must be 0 to 2 unless onlyMiddle; columns are
    // middle, sell, buy, as the header line says.
    const QStringList rows[3] = {
        {u"EUR\t1\t363.52\t367.12\t359.92"_s, u"USD\t1\t316.48\t319.65\t313.31"_s, u"CHF\t1\t383.90\t387.74\t380.06"_s,
         u"GBP\t1\t423.31\t427.54\t419.08"_s, u"JPY\t100\t200.61\t202.62\t198.60"_s, u"CZK\t1\t14.94\t15.09\t14.79"_s,
         u"PLN\t1\t83.31\t84.14\t82.48"_s},
        {u"EUR\t1\t363.52\t373.63\t353.41"_s, u"USD\t1\t316.48\t325.82\t307.14"_s, u"CHF\t1\t383.90\t395.41\t372.39"_s,
         u"GBP\t1\t423.31\t436.01\t410.61"_s, u"JPY\t100\t200.61\t207.63\t193.59"_s, u"CZK\t1\t14.94\t15.68\t14.20"_s,
         u"PLN\t1\t83.31\t87.48\t79.14"_s},
        {u"EUR\t1\t363.52\t370.26\t356.78"_s, u"USD\t1\t316.48\t322.91\t310.05"_s, u"CHF\t1\t383.90\t391.58\t376.22"_s,
         u"GBP\t1\t423.31\t431.78\t414.84"_s, u"JPY\t100\t200.61\t204.62\t196.60"_s, u"CZK\t1\t14.94\t15.39\t14.49"_s,
         u"PLN\t1\t83.31\t85.81\t80.81"_s},
    };
    return u"Pénznem\tEgység\tKözép\tEladási\tVételi\n"_s + rows[rateType].join(u'\n') + u'\n';
}
