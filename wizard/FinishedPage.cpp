/*
 * Builds the Finished page as a child of the notebook: a bold program name label that the window
 * fills later, right-aligned captions in one column with their values beside them, a credits block
 * for libcurl and OpenSSL, and a word-wrapped summary label at the bottom that the window fills
 * after a run. FinishedPage keeps the page and those two labels; every other label is fixed text
 * owned by the page.
 */
#include "wizard/FinishedPage.h"

#include "wizard/PageControls.h"
#include "wizard/WindowFont.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

constexpr int CaptionX = 88;
constexpr int CaptionWidth = 121;
constexpr int ValueX = 232;

const QString CreditsText = u"libcurl: HTTP és HTTPS adatátvitel, a curl licenc\n"
                            "(MIT/X-típusú) feltételei szerint.\n"
                            "OpenSSL: a HTTPS kapcsolatok TLS titkosítása,\n"
                            "az Apache License 2.0 feltételei szerint."_s;

// Each caption is placed at CaptionX and then given CaptionWidth at its own height, so right
// alignment lines the captions up at 88 + 121 = 209, left of the values at ValueX 232.
void addCaption(QWidget *page, const QString &text, int y)
{
    QLabel *caption = addLabel(page, QString(), text, {CaptionX, y});
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    caption->setGeometry(CaptionX, y, CaptionWidth, caption->height());
}

void addBoldLabel(QWidget *page, const QString &text, QPoint position, const QFont &font)
{
    // adjustSize runs after setFont, so the label is sized for the bold text rather than for the
    // font it was created with.
    QLabel *label = addLabel(page, QString(), text, position);
    label->setFont(font);
    label->adjustSize();
}

} // namespace

FinishedPage buildFinishedPage(QWidget *notebook)
{
    FinishedPage p;
    p.page = new QWidget(notebook);
    p.page->setObjectName(u"Finished"_s);
    const QFont font = notebook->font();

    // Created empty; nameWindow sets its text and then adjusts its size.
    p.programNameLabel = addLabel(p.page, u"ProgramNameLabel"_s, QString(), {90, 24});
    p.programNameLabel->setFont(boldFont(font, 10));

    addCaption(p.page, u"Kizárólagos forgalmazó:"_s, 56);
    addBoldLabel(p.page, u"Belmora Kft."_s, {ValueX, 56}, boldFont(font));
    addLabel(p.page, QString(), u"4025 Debrecen, Példa utca 12."_s, {328, 56});
    addCaption(p.page, u"Telefon, fax:"_s, 80);
    addLabel(p.page, QString(), u"(06-52) 555-140, (06-52) 555-141"_s, {ValueX, 80});
    addCaption(p.page, u"Email:"_s, 104);
    addLabel(p.page, QString(), u"info@belmora-kft.example"_s, {ValueX, 104});
    addCaption(p.page, u"Honlap:"_s, 128);
    addLabel(p.page, QString(), u"www.belmora-kft.example"_s, {ValueX, 128});

    addBoldLabel(p.page, u"Felhasznált programrészek"_s, {170, 160}, boldFont(font, 10));
    addCaption(p.page, u"libcurl és OpenSSL:"_s, 192);
    // Fixed at 281 by 52 for the four lines that the text breaks itself, top-left aligned.
    QLabel *credits = addLabel(p.page, QString(), CreditsText, {ValueX, 192});
    credits->setGeometry(ValueX, 192, 281, 52);
    credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Below the credits, so that a run that wrote nothing does not read
    // as a plain success.
    p.summaryLabel = addLabel(p.page, u"SummaryLabel"_s, QString(), {16, 248});
    p.summaryLabel->setWordWrap(true);
    p.summaryLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p.summaryLabel->setGeometry(16, 248, 497, 34);
    return p;
}
