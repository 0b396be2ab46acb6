#pragma once

#include "startup/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct StoredRate;

// What a source says is checked before it reaches the books: a rate that
// cannot be right is held back, not written, and the user is told.

// One currency's rate of one day that was held back, and why.
struct HeldRate {
    QString code;
    DateTime day;
    QString why;
};

// The largest rate taken, in forint per unit.
inline constexpr double MaxRate = 1e9;
// The largest quotation unit taken.
inline constexpr int MaxUnit = 10000;
// How far back a current rate's day may lie.
inline constexpr int MaxCurrentAgeDays = 10;
// How far back the last stored rate is looked for.
inline constexpr int StoredRateDays = 14;

// Why the code, the unit or a rate cannot be written; none when they can. A
// code is three letters A to Z (in any case) and not HUF; a unit a whole
// number from 1 to MaxUnit; a rate above 0 and at most MaxRate. A rate of 0
// is no rate: the writers skip it as the source not listing it.
std::optional<QString> valueProblem(const QString &code, int unit, double sale, double buy, double middle);

// Why a current rate's day cannot be written: after today, or more than
// MaxCurrentAgeDays before it.
std::optional<QString> currentDayProblem(const QDate &day, const QDate &today);

// Why a history entry's day cannot be written: outside the period asked.
std::optional<QString> periodProblem(const QDate &day, const QDate &first, const QDate &last);

// Compares each rate with the last one before it: stored in the rate table
// for the same bank and currency in the StoredRateDays before its write
// date, and, as a history run goes, the last one it accepted from the
// answer.
class JumpGuard {
public:
    // maxChange in percent; 0 lets every rate through.
    JumpGuard(int maxChange, const QList<StoredRate> &stored);

    // Why the middle rate per unit jumps too far from the last one; none
    // when it does not.
    std::optional<QString> jumpProblem(const QString &code, const QDateTime &writeDate, double middle) const;
    // A history run's accepted entry: the next one of its code is compared
    // with it too.
    void accept(const QString &code, DateTime day, double middle);

    int maxChange() const { return m_maxChange; }

private:
    struct Reference {
        QDateTime at;
        double middle = 0;
    };

    // The change in percent from last, when it is more than maxChange.
    std::optional<double> excessChange(double middle, const Reference &last) const;
    // The last one stored before the write date, within StoredRateDays.
    std::optional<Reference> lastStored(const QString &upper, const QDateTime &writeDate) const;

    int m_maxChange;
    // Per code in upper case, oldest first.
    QHash<QString, QList<Reference>> m_stored;
    QHash<QString, Reference> m_accepted;
};
