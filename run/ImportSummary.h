#pragma once

#include <QString>

struct ImportResult;

// The last line of a run that wrote: rows written, of them rows that took an
// earlier row's place, rows kept because the day held the same rates, and
// entries skipped for want of a rate or a date.
QString importSummary(const ImportResult &result);
