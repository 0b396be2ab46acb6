/*
 * Checks that unattendedChoices turns startup switches into run choices. The silent, cross and
 * reversed switches carry through, and the chosen bank decides whether the rate type and
 * middle-only switches are kept.
 */
#include "run/RunChoices.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRunChoices : public QObject {
    Q_OBJECT

private slots:
    void unattendedPresets_data();
    void unattendedPresets();
};

void TestRunChoices::unattendedPresets_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("rateType");
    QTest::addColumn<bool>("onlyMiddle");
    // Bank 0 is the central bank and bank 1 is OTP Bank. The central bank forces rate type 0 and
    // middle rates. A rate type OTP Bank lacks, such as /ct3, falls back to 0.
    QTest::newRow("central bank by default") << QStringList{} << 0 << 0 << true;
    QTest::newRow("central bank keeps its one type and middle rates")
        << QStringList{u"/bMNB"_s, u"/ct2"_s} << 0 << 0 << true;
    QTest::newRow("OTP Bank takes the rate type") << QStringList{u"/bOTP"_s, u"/ct1"_s} << 1 << 1 << false;
    QTest::newRow("OTP Bank takes middle only") << QStringList{u"/bOTP"_s, u"/ct2"_s, u"/middle"_s} << 1 << 2 << true;
    QTest::newRow("a type OTP Bank lacks") << QStringList{u"/bOTP"_s, u"/ct3"_s} << 1 << 0 << false;
}

void TestRunChoices::unattendedPresets()
{
    QFETCH(QStringList, switches);
    // Every row shares these leading switches, so only the extra switches vary the bank, rate type
    // and middle choice; dayOffset stays 0 with /dX.
    const StartupSettings settings =
        readStartupSettings(QStringList{u"/dX"_s, u"/silent"_s, u"/cross"_s, u"/reversed"_s} + switches);
    const RunChoices c = unattendedChoices(settings);
    QVERIFY(c.silent);
    QTEST(c.bankIndex, "bank");
    QTEST(c.rateTypeIndex, "rateType");
    QTEST(c.onlyMiddleRate, "onlyMiddle");
    QVERIFY(c.createCrossRates && c.createReversedRates && !c.createMissingCurrencies);
    QVERIFY(!c.history);
    QCOMPARE(c.dayOffset, 0);
}

QTEST_GUILESS_MAIN(TestRunChoices)
#include "TestRunChoices.moc"
