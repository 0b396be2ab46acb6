#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DateTime;
class QDate;
struct HeldRate;
struct RateRow;

// The run's texts that the user reads: errors, warnings, questions and the
// closing summary. The step labels and the rate list's captions stay with
// the layout they name (StepLabels.h, RateList.cpp).

// The central bank's answer lists no rate.
QString centralBankFailureMessage();

// OTP Bank's table yields no record; shownPageAddress is the bank's public
// rate page, for the user to look at.
QString pageAnalysisMessage(const QString &shownPageAddress);

// The source lists rates, but none that can be written; a warning box and
// an error alike.
QString noUsableRateMessage();

// Shown before the rate list when the bank's table is not of today.
QString notCurrentWarning();

// A page that cannot be downloaded: where from, the transfer's own text, and
// what the user may check; program is the executable's file name.
QString pageDownloadMessage(const QString &shownAddress, const QString &errorText, const QString &program);

// The history page's checks, in the order they are made.
QString noHistoryCurrencyMessage();
QString badFirstDayMessage();
QString badLastDayMessage();
QString periodAcrossYearsMessage();
QString periodBefore2000Message();
QString periodAfterTodayMessage();

// Why a rate is held back: each is one line of heldRatesMessage or
// jumpQuestion, after the code and the day.
QString badCodeProblem(const QString &code);
QString forintRateProblem();
QString badUnitProblem(int unit);
QString badRateProblem(double rate);
QString dayAfterTodayProblem(const QDate &today);
QString dayTooOldProblem(int maxAgeDays, const QDate &today);
QString outsidePeriodProblem(const QDate &first, const QDate &last);
QString notAskedProblem();
// The same code twice for one day with different rates.
QString duplicateProblem(double first, double second);
// A middle rate that moves more than maxChange percent from the one the
// answer gave before it for its code, or from the last one stored.
QString jumpFromAcceptedProblem(double middle, double accepted, const QDate &acceptedDay, double change, int maxChange);
QString jumpFromStoredProblem(double middle, double stored, const QDate &storedDay, double change, int maxChange);

// The one error that lists what was held back: code, day and why, a line
// each.
QString heldRatesMessage(const QList<HeldRate> &held);

// The question of an interactive run before anything is written: write the
// jumps too, or only the rest.
QString jumpQuestion(const QList<HeldRate> &jumps, int maxChange);

// A book-keeping currency the download does not list while cross rates are
// asked: none are made.
QString unknownBookCurrencyWarning(const QString &book);

// Currencies skipped because their rate had no date, or not today's.
QString undatedRatesMessage(const QStringList &codes);

// The last line of a run that wrote.
QString importSummaryMessage(int written, int replaced, int kept, int skipped);

// A dry run's lines: what a real run would do, a line for each change and
// each entry left out; then the last line a real run would end with.
QString dryRunHeading();
QString newBankLine(const QString &code, const QString &name);
QString newCurrencyLine(const QString &code);
QString addedRowLine(const QString &bank, const RateRow &row);
// earlier: the row replaced, when the look before the write found it.
QString replacedRowLine(const QString &bank, const std::optional<RateRow> &earlier, const RateRow &row);
QString keptRowLine(const QString &bank, const RateRow &row);
// An entry without a rate, or without a date.
QString skippedEntryLine(const QString &code, const DateTime &day, bool undated);
QString heldEntryLine(const HeldRate &rate);

// The first line of a reported error in the error list.
QString errorNumberLine(int number);
