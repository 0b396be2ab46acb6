#pragma once

class QLabel;
class QWidget;

// Page 5: the end of a successful run, with the program's name and
// version, the distributor, the credits and what the run wrote.
struct FinishedPage {
    QWidget *page = nullptr;
    QLabel *programNameLabel = nullptr;
    QLabel *summaryLabel = nullptr;
};

FinishedPage buildFinishedPage(QWidget *notebook);
