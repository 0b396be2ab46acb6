// The writers over suite databases as companies have them: code columns
// CHAR or VARCHAR, a default character set of WIN1250, NONE or UTF8, and
// the key index unique, plain or missing.
#include "fakes/RecordingView.h"
#include "fakes/SuiteDatabase.h"
#include "run/DatabaseLookups.h"
#include "run/ImportFixture.h"
#include "run/RateImport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate Thursday(2026, 9, 17);
const QDate Friday(2026, 9, 18);
const QDateTime OtpPublished(Friday, QTime(10, 15));
const QString OtpName = u"Országos TakarékPénztár"_s;

// What the suite holds before the runs, written as a WIN1250 client writes
// it: the accented names go into a NONE database as their WIN1250 bytes.
// The book-keeping currency has blanks after it, as a CHAR column gives it
// back.
const QStringList Seed{u"INSERT INTO VHELY (KOD, NEV) VALUES ('MNB', 'Magyar Nemzeti Bank')"_s,
                       u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('HUF', 'Magyar forint', 2)"_s,
                       u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('EUR', 'euró', 2)"_s,
                       u"INSERT INTO DEVIZA (KOD, NEV, TIZ) VALUES ('USD', 'amerikai dollár', 2)"_s,
                       u"INSERT INTO CNFKOZOS (KONYVDEV) VALUES ('EUR  ')"_s};

QStringList same(const QString &dat, const QString &bank, const QString &code, const QString &priced, double rate)
{
    return rateRow(dat, bank, code, priced, rate, rate, rate);
}

// The three runs' rows: the central bank's current rates on Friday, OTP
// Bank's table of Friday 10:15 (Deviza: middle ∓ 1), and the central bank's
// history of Thursday and Friday, each with the cross rows against EUR and
// the reversed rows; a history run adds the reversed row of the book
// currency too.
QList<QStringList> expectedRows()
{
    const QString thursday = stamp(Thursday);
    const QString friday = stamp(Friday);
    const QString otp = stamp(OtpPublished);
    return sorted({
        same(friday, u"MNB"_s, u"EUR"_s, u"HUF"_s, 400),
        same(friday, u"MNB"_s, u"USD"_s, u"HUF"_s, 380),
        same(friday, u"MNB"_s, u"USD"_s, u"EUR"_s, 380.0 / 400),
        same(friday, u"MNB"_s, u"HUF"_s, u"USD"_s, 1.0 / 380),
        same(friday, u"MNB"_s, u"HUF"_s, u"EUR"_s, 1.0 / 400),
        same(thursday, u"MNB"_s, u"EUR"_s, u"HUF"_s, 398),
        same(thursday, u"MNB"_s, u"USD"_s, u"HUF"_s, 379),
        same(thursday, u"MNB"_s, u"USD"_s, u"EUR"_s, 379.0 / 398),
        same(thursday, u"MNB"_s, u"HUF"_s, u"USD"_s, 1.0 / 379),
        same(thursday, u"MNB"_s, u"HUF"_s, u"EUR"_s, 1.0 / 398),
        rateRow(otp, u"OTP"_s, u"EUR"_s, u"HUF"_s, 402, 400, 401),
        rateRow(otp, u"OTP"_s, u"USD"_s, u"HUF"_s, 382, 380, 381),
        same(otp, u"OTP"_s, u"USD"_s, u"EUR"_s, 381.0 / 401),
        same(otp, u"OTP"_s, u"HUF"_s, u"USD"_s, 1.0 / 381),
    });
}

// Codes without the blanks a CHAR column pads them with.
QList<QStringList> storedRows(const SuiteDatabase &db)
{
    return sorted(db.rows(u"SELECT DAT, TRIM(BANK), TRIM(DKOD), TRIM(DKKOD), ELAD, VESZ, KOZEP FROM ARFOLYAM"_s));
}

} // namespace

Q_DECLARE_METATYPE(SuiteSchema)

class TestSuiteVariants : public QObject {
    Q_OBJECT

private slots:
    void writers_data();
    void writers();
};

void TestSuiteVariants::writers_data()
{
    QTest::addColumn<SuiteSchema>("schema");
    for (const auto codes : {SuiteSchema::Codes::Varchar, SuiteSchema::Codes::Char}) {
        for (const QString &characterSet : {u"WIN1250"_s, u"NONE"_s, u"UTF8"_s}) {
            for (const auto index :
                 {SuiteSchema::KeyIndex::Unique, SuiteSchema::KeyIndex::Plain, SuiteSchema::KeyIndex::None}) {
                const SuiteSchema schema{codes, characterSet, index};
                QTest::newRow(qPrintable(schema.description())) << schema;
            }
        }
    }
}

// Unattended current-rate runs of both banks, then a history run of the
// currencies the suite lists: every run succeeds and writes the same rows
// whatever the schema, and the letters the program writes read back the
// same in another client.
void TestSuiteVariants::writers()
{
    QFETCH(SuiteSchema, schema);

    const SuiteDatabase db(std::nullopt, schema);
    db.execute(Seed);

    FilledSession centralBank;
    centralBank.centralBank(u"EUR"_s, Friday, 400).centralBank(u"USD"_s, Friday, 380);
    RunChoices current = centralBankChoices();
    current.silent = true;
    current.createCrossRates = true;
    current.createReversedRates = true;
    RecordingView mnbView;
    const ImportResult mnb = writeCurrentRates(current, mnbView, centralBank.session(), settingsOf(db));
    QVERIFY2(mnb.succeeded, qPrintable(mnbView.errors.join(u'\n')));

    FilledSession otpBank;
    otpBank.otp(otpRecord(u"EUR"_s, OtpPublished, 401)).otp(otpRecord(u"USD"_s, OtpPublished, 381));
    RunChoices otpRun = otpChoices(0);
    otpRun.silent = true;
    otpRun.createCrossRates = true;
    otpRun.createReversedRates = true;
    RecordingView otpView;
    const ImportResult otp = writeCurrentRates(otpRun, otpView, otpBank.session(), settingsOf(db));
    QVERIFY2(otp.succeeded, qPrintable(otpView.errors.join(u'\n')));

    RecordingView listView;
    const std::optional<QStringList> listed = loadHistoryCurrencies(settingsOf(db), listView);
    QCOMPARE(listed, QStringList({u"EUR"_s, u"USD"_s}));
    FilledSession history;
    history.centralBank(u"EUR"_s, Friday, 400)
        .centralBank(u"USD"_s, Friday, 380)
        .centralBank(u"EUR"_s, Thursday, 398)
        .centralBank(u"USD"_s, Thursday, 379);
    RunChoices past = centralBankChoices();
    past.history = true;
    past.createCrossRates = true;
    past.createReversedRates = true;
    past.historyCodes = *listed;
    RecordingView historyView;
    const ImportResult backFill = writeHistoricalRates(past, historyView, history.session(), settingsOf(db));
    QVERIFY2(backFill.succeeded, qPrintable(historyView.errors.join(u'\n')));

    QCOMPARE(storedRows(db), expectedRows());
    // Nothing the suite had was added again.
    QCOMPARE(db.rows(u"SELECT COUNT(*) FROM DEVIZA WHERE KOD = 'HUF'"_s), QList<QStringList>{{u"1"_s}});
    QCOMPARE(db.rows(u"SELECT COUNT(*) FROM VHELY WHERE KOD = 'MNB'"_s), QList<QStringList>{{u"1"_s}});
    // The bank row the OTP run made, and a name the suite wrote, as another
    // client reads them in the code page WIN1250.
    QCOMPARE(db.isqlColumn(u"SELECT NEV FROM VHELY WHERE KOD = 'OTP'"_s), QStringList{OtpName});
    QCOMPARE(db.isqlColumn(u"SELECT NEV FROM DEVIZA WHERE KOD = 'USD'"_s), QStringList{u"amerikai dollár"_s});
    QCOMPARE(db.isqlColumn(u"SELECT NEV FROM DEVIZA WHERE KOD = 'EUR'"_s), QStringList{u"euró"_s});
}

QTEST_GUILESS_MAIN(TestSuiteVariants)
#include "TestSuiteVariants.moc"
