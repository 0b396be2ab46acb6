#pragma once

#include "export/RateRows.h"
#include "export/SuiteConnection.h"
#include "run/RateChecks.h"
#include "run/RateImport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct BankInfo;
class RunView;

// The steps both writers share: the connection, the set-up, the counts and
// the closing step, which also runs after a failure.

// The suite's own currency: the set-up makes sure DEVIZA has it, and no
// rate of it is written.
inline const QString Forint = QStringLiteral("HUF");

// What the set-up found in the suite's database.
struct SuiteCurrencies {
    // The currency codes as the suite held them before the set-up.
    QStringList existing;
    // The book-keeping currency.
    QString book;
};

class ImportSteps {
public:
    // A dry run does every step in one transaction that the closing step
    // rolls back, and lists in the result what it would have changed.
    ImportSteps(RunView &view, ImportResult &result, bool dryRun);

    // Step 1; false, reported, when the database cannot be opened.
    bool connect(const ConnectionSettings &settings);

    SuiteConnection &connection() { return *m_connection; }

    // Runs steps 2 to 4 as write does them, then the closing step; a
    // database error that ends write early is reported there.
    void writeThenFinish(const std::function<void()> &write);

    // Step 2 and the start of step 3, in the set-up's transaction: HUF and
    // the source's own bank code exist afterwards.
    SuiteCurrencies setUp(const BankInfo &bank);

    // Inserts the currency into DEVIZA.
    void createCurrency(const QString &code, const QString &name);

    // The set-up's commit, and step 4 begins.
    void endSetUp();

    // The rows' transaction begins; a dry run goes on in the set-up's.
    void beginRows(RateRows &rows);

    // A rate held back: counted now, reported by the closing step.
    void hold(const HeldRate &rate);
    // Writes the entries' rows; what they did reaches the result with the
    // next commit.
    void write(RateRows &rows, const QList<RateEntry> &entries);
    // An entry that made no row; the closing step names an undated one.
    void skip(const QString &code, const DateTime &day, bool undated);

    // Commits what the rows since the last commit did, and goes on in a new
    // transaction.
    void commitBatch(RateRows &rows);

private:
    // The closing step. After a failure the open transaction is rolled
    // back, so that no key is left deleted and not written again, and the
    // error is reported once the connection is closed.
    void finish(const std::optional<QString> &failure);
    // The closing commit; the database's message when it fails.
    std::optional<QString> lastCommit();
    // The undated and the held back, after a run that wrote the rest; true
    // when there were any.
    bool reportLeftOut();
    void count(const QList<EntryOutcome> &outcomes);
    void count(RowOutcome outcome);
    // A dry run's line for each row the entries made.
    void listRows(const RateRows &rows, const QList<RateEntry> &entries, const QList<EntryOutcome> &outcomes,
                  const QList<RateRow> &stored);
    // What was counted since the last commit reaches the result only with
    // the commit: a rolled-back row was not written.
    void commit();

    RunView &m_view;
    ImportResult &m_result;
    const bool m_dryRun;
    ImportResult m_pending;
    std::optional<SuiteConnection> m_connection;
    QStringList m_undated;
    QList<HeldRate> m_held;
};
