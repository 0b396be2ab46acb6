#pragma once

#include <QString>
#include <QStringList>

struct ConnectionSettings;
struct RateSession;
struct RunChoices;
class RunView;

// Writing the fetched rates into the suite's database while the
// DatabaseInsert page shows its five steps.

struct ImportResult {
    // False when an error was reported; the error page is showing then.
    bool succeeded = false;
    // Rows inserted, rate, cross and reversed rows alike.
    int written = 0;
    // Of those, rows that took the place of an earlier row of the same key.
    int replaced = 0;
    // Rows not added because their day already held the same rates.
    int kept = 0;
    // Currencies or entries that made no row: a rate of 0, or no date.
    int skipped = 0;
    // Currencies of a day held back by the checks of what the source said.
    int heldBack = 0;
    // A dry run's account of what a real run would change and leave out, a
    // line each; empty after a real run.
    QStringList dryRunLines;
};

// Both writers hold back what cannot be right (RateChecks): a bad code,
// unit or rate, a day or currency the fetch did not ask for, a code listed
// twice with different rates, and a rate that jumps more than the settings
// allow from the last one. An interactive run asks before it writes the
// jumps; an unattended one holds them back. What is held back is reported
// as one error once the connection is closed; the rest is written.

// The current rates of the chosen currencies, with cross and reversed rows
// when asked, under the run's bank code. A failing statement rolls back what
// the run wrote since its last commit: no row key is left deleted and not
// written again.
ImportResult writeCurrentRates(const RunChoices &choices, RunView &view, const RateSession &session,
                               const ConnectionSettings &settings);

// Every entry of a history run, committed a hundred at a time; a failure
// rolls back the entries since the last of those commits.
ImportResult writeHistoricalRates(const RunChoices &choices, RunView &view, const RateSession &session,
                                  const ConnectionSettings &settings);

// The bank code a run writes its rates under.
QString bankCodeOfRun(const RunChoices &choices);
