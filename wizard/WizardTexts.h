#pragma once

#include <QString>

// The texts of the window frame: its caption, the program's name with its
// version, and the header band of each page.

extern const QString WindowCaption;
extern const QString ProgramName;
// Cancel's caption on the last pages.
extern const QString ExitCaption;
// Next on the Settings page with no currency ticked asks this first.
extern const QString NothingTickedQuestion;
// The Finished page's last line when the user finished so.
extern const QString NothingTickedSummary;

struct PageHeader {
    QString title;
    QString description;
};

// The header band on entering a page; the Settings page reads differently
// in a history run.
PageHeader pageHeader(int page, bool history);
