#pragma once

#include "startup/DateTime.h"

#include <QString>
#include <optional>

struct RateSession;
struct RunChoices;

// What the download says of a code: every entry whose code matches in upper
// case is looked at, a later one overriding an earlier; the date is the
// list's last entry's, today when the list is empty.
struct Quote {
    bool listed = false;
    QString sourceCode;
    int unit = 0;
    double sale = 0;
    double buy = 0;
    double middle = 0;
    DateTime date = DateTime::today();
    // The central bank's list gives the code twice with different rates.
    std::optional<QString> duplicate;

    bool complete() const { return sale != 0 && buy != 0 && middle != 0; }
};

Quote quoteOf(const QString &code, const RunChoices &choices, const RateSession &session);

// Why a listed current rate cannot be written; none when it can. An
// undated one is none of these: it is skipped and named on its own.
std::optional<QString> currentProblem(const Quote &quote, const RunChoices &choices, const RateSession &session);
