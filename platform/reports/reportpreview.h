#pragma once

#include "preparedreport.h"
#include "reportpainter.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

// The prepared pages on screen, with what a user does with them: zoom, go through the
// pages, find a text, print, save as a PDF file, read the help, and leave. Its dialogs (the
// printer, the file name, the text to find) run through the seams, so tests can play them.
// Its help is the topic of the window that opened it.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(const PreparedReport &report, QWidget *parent = nullptr);

    // Goes to the next text item holding text (without regard to case), after the one
    // found last, on to the first page after the last; marks it. False when none holds it.
    bool findNext(const QString &text);
    const ReportPainter::Mark &found() const { return m_found; }
    // The page shown, from 1.
    int currentPage() const;

    QPrintPreviewWidget *view;
    QLabel *pageLabel;
    QToolButton *zoomInButton;
    QToolButton *zoomOutButton;
    QToolButton *wholePageButton;
    QToolButton *pageWidthButton;
    QToolButton *firstButton;
    QToolButton *previousButton;
    QToolButton *nextButton;
    QToolButton *lastButton;
    QToolButton *printButton;
    QToolButton *saveButton;
    QToolButton *findButton;
    QToolButton *helpButton;
    QToolButton *exitButton;

private:
    QToolButton *addButton(QLayout *row, const QString &text, const std::function<void()> &action);
    void goToPage(int page);
    void showPageNumber();
    void print();
    void save();
    void find();
    void help();

    const PreparedReport &m_report;
    ReportPainter::Mark m_found;
    QString m_findText;
};

// The question for the text to find: a "Find what:" box with Find Next and Cancel.
class ReportFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportFindDialog(const QString &text, QWidget *parent = nullptr);
    QString text() const;

    QLineEdit *textBox;
};
