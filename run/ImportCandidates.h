#pragma once

#include "export/RateRows.h"
#include "export/SuiteLookups.h"
#include "run/RateChecks.h"
#include "startup/DateTime.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <iterator>

class ImportSteps;
class RunView;
class SuiteConnection;
struct RunChoices;

// The rates both writers have let through the rules, on their way to the
// jump check and the rows.

// One currency's rates of one day that passed the rules, and where its
// rows go.
struct Candidate {
    QString code;
    DateTime day;
    QDateTime writeDate;
    double sale = 0;
    double buy = 0;
    double middle = 0;
    bool jump = false;
};

// The rates stored before the candidates' write dates that the jump guard
// compares with.
QList<StoredRate> storedBefore(SuiteConnection &connection, const QString &bank, const QList<Candidate> &candidates);

// Marks the candidates whose middle rate jumps, in order, and gives them;
// each one that does not is what the next of its code is compared with.
template<typename Candidates>
QList<HeldRate> markJumps(Candidates &candidates, JumpGuard &guard)
{
    QList<HeldRate> jumps;
    for (Candidate &candidate : candidates) {
        if (const auto problem = guard.jumpProblem(candidate.code, candidate.writeDate, candidate.middle)) {
            candidate.jump = true;
            jumps << HeldRate{candidate.code, candidate.day, *problem};
        } else {
            guard.accept(candidate.code, candidate.day, candidate.middle);
        }
    }
    return jumps;
}

// The jumps that are not written; none when they all are. An interactive
// run's user may choose to write them. Otherwise they are held back, and an
// unattended run reports them; a user who chose is not told again.
QList<HeldRate> jumpsHeldBack(const QList<HeldRate> &jumps, int maxChange, const RunChoices &choices, RunView &view,
                              ImportSteps &steps);

// Marks the jumps and settles whether they are written: those held back
// leave the candidates and are given, none when every jump is written.
template<typename Candidates>
QList<HeldRate> settleJumps(Candidates &candidates, JumpGuard &guard, const RunChoices &choices, RunView &view,
                            ImportSteps &steps)
{
    const QList<HeldRate> jumps = markJumps(candidates, guard);
    const QList<HeldRate> held = jumpsHeldBack(jumps, guard.maxChange(), choices, view, steps);
    if (!held.isEmpty()) {
        for (auto candidate = candidates.begin(); candidate != candidates.end();)
            candidate = candidate->jump ? candidates.erase(candidate) : std::next(candidate);
    }
    return held;
}

// The entry of a candidate, with no cross or reversed rate yet.
RateEntry entryOf(const Candidate &candidate);
