/*
 * Shows a prepared report in a print-preview widget and lets the user zoom, page through it, find
 * text, print it, save it as PDF, open help or leave. The preview repaints by handing the report
 * and the current find mark to ReportPainter::paint whenever the widget asks for pages. Each tool
 * button runs a lambda that calls the view or one of the private methods. The last search text and
 * match are kept between calls, so each Find carries on after the previous match. The dialog holds
 * the report by reference, so the report must outlive it.
 */
#include "reportpreview.h"

#include "core/error.h"
#include "gui/help.h"
#include "seams/filechooser.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ReportPreviewDialog::ReportPreviewDialog(const PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // With no parent the context is 0, which help() treats as "no topic".
    setHelpContext(this, parent ? helpContextOf(parent) : 0);

    view = new QPrintPreviewWidget(this);
    view->setAccessibleName(tr("Report pages"));
    view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // m_found is read at paint time, so every repaint draws the latest find mark.
    connect(view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *device) { ReportPainter::paint(m_report, *device, m_found); });
    // Keeps the "Page x of y" label in step whenever the widget re-lays out its pages.
    connect(view, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::showPageNumber);

    auto *row = new QHBoxLayout;
    zoomInButton = addButton(row, tr("&Zoom In"), [this] { view->zoomIn(); });
    zoomOutButton = addButton(row, tr("Zoom &Out"), [this] { view->zoomOut(); });
    wholePageButton = addButton(row, tr("Whole Pa&ge"), [this] { view->fitInView(); });
    pageWidthButton = addButton(row, tr("Page &Width"), [this] { view->fitToWidth(); });
    firstButton = addButton(row, tr("Fi&rst"), [this] { goToPage(1); });
    previousButton = addButton(row, tr("Pre&vious"), [this] { goToPage(currentPage() - 1); });
    nextButton = addButton(row, tr("&Next"), [this] { goToPage(currentPage() + 1); });
    lastButton = addButton(row, tr("&Last"), [this] { goToPage(view->pageCount()); });
    pageLabel = new QLabel(this);
    row->addWidget(pageLabel);
    row->addStretch();
    findButton = addButton(row, tr("&Find..."), [this] { find(); });
    printButton = addButton(row, tr("&Print..."), [this] { print(); });
    saveButton = addButton(row, tr("&Save..."), [this] { save(); });
    helpButton = addButton(row, tr("&Help"), [this] { help(); });
    exitButton = addButton(row, tr("E&xit"), [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(view, 1);
    resize(1000, 720);
}

QToolButton *ReportPreviewDialog::addButton(QLayout *row, const QString &text, const std::function<void()> &action)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    // StrongFocus lets each button take keyboard focus by Tab as well as by click.
    button->setFocusPolicy(Qt::StrongFocus);
    // Passing this as the context ends the connection when the dialog is destroyed.
    connect(button, &QToolButton::clicked, this, action);
    row->addWidget(button);
    return button;
}

int ReportPreviewDialog::currentPage() const
{
    return view->currentPage();
}

void ReportPreviewDialog::goToPage(int page)
{
    // Clamps to 1..pageCount; the qMax keeps the upper bound at least 1 when there are no pages.
    // For example, Previous on page 1 asks for 0 and gets 1, and Next on the last of 5 pages asks
    // for 6 and gets 5.
    view->setCurrentPage(qBound(1, page, qMax(1, view->pageCount())));
    showPageNumber();
}

void ReportPreviewDialog::showPageNumber()
{
    pageLabel->setText(tr("Page %1 of %2").arg(view->currentPage()).arg(view->pageCount()));
}

bool ReportPreviewDialog::findNext(const QString &text)
{
    const QList<PreparedPage> &pages = m_report.pages;
    if (pages.isEmpty())
        return false;
    // After a match the search starts on that match's page; otherwise it starts on the page shown,
    // made 0-based.
    const qsizetype startPage = m_found.page >= 0 ? m_found.page : qMax(0, currentPage() - 1);
    // Resumes just after the last match, or from the page's first item.
    qsizetype item = m_found.page >= 0 ? m_found.item + 1 : 0;
    // Each page from the one found last on, round past the last page and back to it.
    for (qsizetype step = 0; step <= pages.size(); ++step, item = 0) {
        // The modulo wraps the page index. With 3 pages and a start at page 1, item 4, the loop
        // visits page 1 from item 4, then 2, 0, and page 1 again from item 0, which catches
        // matches before the start item.
        const qsizetype page = (startPage + step) % pages.size();
        const QList<PreparedItem> &items = pages.at(page).items;
        for (; item < items.size(); ++item) {
            if (items.at(item).kind == PreparedItem::Kind::Text
                && items.at(item).text.contains(text, Qt::CaseInsensitive)) {
                // The mark is set before updatePreview so the repaint highlights it.
                m_found = {page, item};
                view->updatePreview();
                // Page indexes are 0-based here but 1-based in the view.
                goToPage(int(page) + 1);
                return true;
            }
        }
    }
    // A failed search leaves the previous mark in place.
    return false;
}

void ReportPreviewDialog::find()
{
    ReportFindDialog dialog(m_findText, this);
    // Cancelling or accepting an empty box does nothing.
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.text().isEmpty())
        return;
    // A different text drops the old mark, so the search restarts from the page shown.
    if (dialog.text() != m_findText)
        m_found = ReportPainter::Mark();
    m_findText = dialog.text();
    if (!findNext(m_findText))
        Prompter::information(tr("Cannot find \"%1\".").arg(m_findText));
}

void ReportPreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.title);
    printer.setPageLayout(m_report.pageLayout());
    QPrintDialog dialog(&printer, this);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    // Only Error is caught and shown; other exceptions pass on.
    try {
        ReportPainter::print(m_report, printer);
    } catch (const Error &error) {
        Prompter::error(error.message());
    }
}

void ReportPreviewDialog::save()
{
    // A title may hold a slash ("List Debit/Credit Report"), which would name a folder.
    QString suggested = m_report.title;
    // Backslashes are replaced too, because they separate folders on Windows.
    suggested.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QString path = FileChooser::askSaveFileName(this, tr("Save Report"), suggested + QStringLiteral(".pdf"),
                                                      tr("PDF files (*.pdf)"));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    try {
        ReportPainter::writePdf(m_report, path);
    } catch (const Error &error) {
        Prompter::error(error.message());
    }
}

void ReportPreviewDialog::help()
{
    const int context = helpContextOf(this);
    if (context)
        showHelpTopic(context);
    else
        showHelpContents();
}

ReportFindDialog::ReportFindDialog(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportFind"));
    setWindowTitle(tr("Find"));
    textBox = new QLineEdit(text, this);
    // Selecting the earlier text lets typing replace it at once.
    textBox->selectAll();
    auto *buttons = new QDialogButtonBox(this);
    // As the default button, Find Next is triggered by Enter.
    buttons->addButton(tr("Find &Next"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout(this);
    form->addRow(tr("Find &what:"), textBox);
    form->addRow(buttons);
}

QString ReportFindDialog::text() const
{
    return textBox->text();
}
