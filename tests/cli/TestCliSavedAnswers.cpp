/*
 * Feeds saved bank answers to the command-line program through /input and checks what it shows,
 * with no network request. The FakeBanks instance only supplies the settings switch, and
 * cleanupTestCase checks that it was never contacted. Central bank cases compare the listing with
 * one built from the same file by the library's own reader. The table cases use a fixed fixture
 * list, and the unusable cases check the exact error entry and the number of connection steps
 * shown before the failure. Answers that exist only as bytes are first written to a temporary
 * folder.
 */
#include "CliHarness.h"
#include "fakes/SelfSignedCertificate.h"
#include "sources/BankCatalogue.h"
#include "sources/RateDocument.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TestCliSavedAnswers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void centralBankAnswer_data();
    void centralBankAnswer();
    void otpTable_data();
    void otpTable();
    void unusableAnswer_data();
    void unusableAnswer();
    void cleanupTestCase();

private:
    // Writes content into the temporary folder and returns its path; it throws on failure because,
    // returning a value, it cannot use QVERIFY.
    QString writeAnswer(const QString &name, const QByteArray &content) const;

    QTemporaryDir m_folder;
    // Declared before m_banks, so the banks, which take the certificate by reference, are
    // destroyed first.
    std::unique_ptr<SelfSignedCertificate> m_certificate;
    // Only there to show that nothing is fetched.
    std::unique_ptr<FakeBanks> m_banks;
};

namespace {

const QString NotCurrentWarning =
    u"Lehetséges, hogy a bank honlapján található árfolyam-információk nem naprakészek. Kérem ellenőrizze!"_s;
// Printed both on its own and inside the error entry when every rate of an answer is zero.
const QString NoUsableRate =
    u"A kiválasztott bank honlapján (még) nem elérhetőek a napi árfolyamok. Kérjük próbálja újra később!"_s;
// The header row of the /bOTP table; a table with this header and no rate rows cannot be analysed.
const QString OtpHeader = u"Név;Érvényesség;Egység;Közép;Valuta vételi;Valuta eladási;Csekk vételi;Csekk eladási;"
                          "Deviza vételi;Deviza eladási;Verzió"_s;

QString testData(const QString &name)
{
    return QString::fromUtf8(ARFOLYAM_TEST_DATA "/") + name;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rate document the saved SOAP answer carries, without its envelope.
QByteArray rateDocumentOf(const QByteArray &answer)
{
    pugi::xml_document envelope;
    envelope.load_buffer(answer.constData(), size_t(answer.size()));
    // local-name() finds the result element whatever namespace prefix the envelope uses; its text
    // is the rate document carried inside the SOAP body.
    const pugi::xpath_node result = envelope.select_node("//*[local-name()='GetCurrentExchangeRatesResult']");
    return QByteArray(result.node().text().get());
}

RateList centralBankList(const QByteArray &answer)
{
    // The expected list comes from the library's own reader, so the program is checked against
    // that reading of the file rather than against hand-written rates.
    return currentRateList(MNBBankIndex, 0, true, readRateDocument(answer), {});
}

} // namespace

QString TestCliSavedAnswers::writeAnswer(const QString &name, const QByteArray &content) const
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // Truncate lets every unusable-answer row reuse the same file name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("The saved answer cannot be written: " + path.toStdString());
    return path;
}

void TestCliSavedAnswers::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_certificate = std::make_unique<SelfSignedCertificate>();
    m_banks = std::make_unique<FakeBanks>(*m_certificate);
}

void TestCliSavedAnswers::cleanupTestCase()
{
    // No case may have fetched anything, since every answer came from a file.
    QVERIFY(m_banks->untouched());
}

void TestCliSavedAnswers::centralBankAnswer_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("inputSwitch");
    QTest::addColumn<QString>("answer");

    const QString soap = testData(u"mnb-current-rates.soap.xml"_s);
    // The bare rate document is taken from the SOAP answer, so both rows describe the same rates.
    const QString document = writeAnswer(u"mnb-current-rates.xml"_s, rateDocumentOf(contents(soap)));
    QTest::newRow("whole SOAP answer") << QStringList{u"/show"_s} << u"/input"_s << soap;
    QTest::newRow("rate document") << QStringList{u"/show"_s} << u"/input"_s << document;
    // The central bank quotes middle rates only, whatever the switches ask.
    QTest::newRow("/bMNB /ct2 without /middle")
        << QStringList{u"/show"_s, u"/bMNB"_s, u"/ct2"_s} << u"/input"_s << soap;
    QTest::newRow("any letter case") << QStringList{u"/SHOW"_s, u"/bmnb"_s} << u"/INPUT"_s << soap;
    // Database switches are accepted alongside /show without any message, since the test requires
    // standard error to be empty.
    QTest::newRow("database switches accepted")
        << QStringList{u"/show"_s,     u"/dC:/konyv/belmora.fdb"_s, u"/serverkonyvelo"_s, u"/uANNA"_s,
                       u"/ptitok"_s,   u"/suitecodeKP"_s,           u"/offset-2"_s,       u"/cross"_s,
                       u"/reversed"_s, u"/createcurrency"_s,        u"/silent"_s,         u"/crossenabled"_s}
        << u"/input"_s << document;
}

void TestCliSavedAnswers::centralBankAnswer()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, inputSwitch);
    QFETCH(QString, answer);

    const RateList expected = centralBankList(contents(answer));
    // Guards the fixture: an empty expected list would let the comparison pass trivially.
    QCOMPARE(expected.rows.size(), 32);

    // The path follows the switch with no space, as /input<path>.
    const CliRun run = runCli(switches + QStringList{inputSwitch + answer, m_banks->settingsSwitch()});
    QCOMPARE(run.err, QString());
    QCOMPARE(lines(run.out), lines(shownRates(expected)));
    QCOMPARE(run.exitCode, 0);
}

void TestCliSavedAnswers::otpTable_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("rateType");
    QTest::addColumn<bool>("onlyMiddle");

    QTest::newRow("/ct0 Deviza") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct0"_s} << 0 << false;
    QTest::newRow("/ct1 Valuta") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct1"_s} << 1 << false;
    QTest::newRow("/ct2 Csekk") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct2"_s} << 2 << false;
    QTest::newRow("no /ct") << QStringList{u"/show"_s, u"/bOTP"_s} << 0 << false;
    // OTP Bank has three rate types: the fourth leaves its default.
    QTest::newRow("/ct3") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct3"_s} << 0 << false;
    QTest::newRow("/middle") << QStringList{u"/show"_s, u"/bOTP"_s, u"/middle"_s} << 0 << true;
    QTest::newRow("/ct2 /middle") << QStringList{u"/show"_s, u"/bOTP"_s, u"/ct2"_s, u"/middle"_s} << 2 << true;
    // /bKHB selects the same bank, so the expected list equals that of /ct1.
    QTest::newRow("/bKHB is OTP Bank") << QStringList{u"/show"_s, u"/bKHB"_s, u"/ct1"_s} << 1 << false;
    QTest::newRow("any letter case") << QStringList{u"/SHOW"_s, u"/bOtp"_s, u"/CT1"_s} << 1 << false;
}

void TestCliSavedAnswers::otpTable()
{
    QFETCH(QStringList, switches);
    QFETCH(int, rateType);
    QFETCH(bool, onlyMiddle);

    // The table is of 2026-09-18, not of today: its rates are listed with
    // the warning that they may be stale.
    const QString table = testData(u"otp-rates-2026-09-18.csv"_s);
    const CliRun run = runCli(switches + QStringList{u"/input"_s + table, m_banks->settingsSwitch()});
    // The fixture table's day is not today, so the stale-rate warning is the only line on standard
    // error.
    QCOMPARE(lines(run.err), lines(NotCurrentWarning + u'\n'));
    QCOMPARE(lines(run.out), lines(connectSteps() + otpFixtureList(rateType, onlyMiddle) + ShowClosingLine));
    QCOMPARE(run.exitCode, 0);
}

void TestCliSavedAnswers::unusableAnswer_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("steps");

    const QString pageAnalysis = u"Hiba történt az árfolyamokat tartalmazó weboldal elemzése közben. Előfordulhat, "
                                 "hogy megváltozott vagy hibás a weboldal. Kérem ellenőrizze a weboldal tartalmát a "
                                 "böngészőjén keresztül"_s;
    const QString otpTitle = u"OTP Bank Nyrt. devizaárfolyamok – érvényes: 2026.09.18 07:45\r\n"_s;

    // The SOAP fault's message is passed straight into the error entry, after two connection
    // steps.
    QTest::newRow("central bank fault") << u"/bMNB"_s << FakeMnbServer::fault(u"A kért adat nem érhető el."_s)
                                        << errorEntry(1, {u"A kért adat nem érhető el."_s}) << 2;
    // A document with no Day gives the webservice error, with two empty lines completing its
    // entry.
    QTest::newRow("central bank answer without any rate")
        << u"/bMNB"_s << QByteArray("<MNBCurrentExchangeRates />")
        << errorEntry(1,
                      {u"Hiba történt az árfolyamokat tartalmazó webservice elérése közben. Kérem, vegye fel a "
                       "kapcsolatot a forgalmazó Belmora Kft.-vel!"_s,
                       QString(), QString()})
        << 5;
    // Both rates parse as zero, so nothing usable remains and the run fails with NoUsableRate.
    QTest::newRow("central bank rates all 0")
        << u"/bMNB"_s
        << QByteArray("<MNBCurrentExchangeRates><Day date=\"2026-09-18\"><Rate unit=\"1\" curr=\"EUR\">0</Rate>"
                      "<Rate unit=\"100\" curr=\"JPY\">0,00000</Rate></Day></MNBCurrentExchangeRates>")
        << NoUsableRate + u'\n' + errorEntry(1, {NoUsableRate}) << 5;
    // With only the title and header, the page analysis error names the fake bank's rates page.
    QTest::newRow("OTP table without rows")
        << u"/bOTP"_s << (otpTitle + OtpHeader + u"\r\n"_s).toUtf8()
        << errorEntry(1, {pageAnalysis, QString(), m_banks->otp.origin() + u"/portal/hu/Arfolyamok/OTP"_s}) << 5;
    QTest::newRow("OTP rates all 0")
        << u"/bOTP"_s
        << (otpTitle + OtpHeader + u"\r\nEUR;2026.09.18 07:45;1;0,00;0,00;0,00;0,00;0,00;0,00;0,00;1\r\n"_s).toUtf8()
        << NoUsableRate + u'\n' + errorEntry(1, {NoUsableRate}) << 5;
}

void TestCliSavedAnswers::unusableAnswer()
{
    QFETCH(QString, bank);
    QFETCH(QByteArray, answer);
    QFETCH(QString, err);
    QFETCH(int, steps);

    // Each row overwrites answer.txt before running.
    const QString path = writeAnswer(u"answer.txt"_s, answer);
    const CliRun run = runCli({u"/show"_s, bank, u"/input"_s + path, m_banks->settingsSwitch()});
    QCOMPARE(lines(run.err), lines(err));
    // steps is the number of connection steps printed before the failure, followed by the closing
    // line.
    QCOMPARE(lines(run.out), lines(connectSteps(steps) + ShowClosingLine));
    QCOMPARE(run.exitCode, 1);
}

QTEST_GUILESS_MAIN(TestCliSavedAnswers)
#include "TestCliSavedAnswers.moc"
