#pragma once

#include "preparedreport.h"
#include "reportpreparer.h"
#include "reporttemplate.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class DataSet;
class QPrinter;
class QWidget;

// A report: a template loaded from a file, the data sets and variables it reads, and the
// pages prepared from them, which it previews, prints and writes as PDF.
//
//     Report report;
//     report.setTitle("View Notes Report");
//     report.registerDataSet("NotesDataset", &notes);
//     report.loadFromFile(reportsFolder + "notesreportform.frf");
//     report.prepare();
//     report.showPreview(this);
class Report {
public:
    using VariableHandler = ReportInputs::VariableHandler;

    void setTitle(const QString &title) { m_title = title; }
    // The title the program set, else the template's.
    QString title() const;

    // Throws the Refusal of unreadableFile when the file cannot be read, and Error
    // naming the file and the line when it is no valid template; the report keeps the
    // template it had.
    void loadFromFile(const QString &path);
    // A template's text in place of the file's (the designer's preview); fileName names it.
    void loadFromText(const QString &text, const QString &fileName);
    // The file the template came from; empty while none is loaded.
    QString fileName() const { return m_fileName; }
    const ReportTemplate &reportTemplate() const { return m_template; }

    // The data set the template reaches under name (names compare without regard to case);
    // a second data set under the same name replaces the first. The report does not own it.
    void registerDataSet(const QString &name, DataSet *dataSet);
    // Asked first for every variable, names exactly as the template writes them; a name it
    // does not answer falls to the built-ins (Title, Page, Pages, Date, Time), else is empty.
    void setVariableHandler(VariableHandler handler) { m_variables = std::move(handler); }

    // Lays the template out over the data sets (see prepareReport). Throws Error when no
    // template is loaded.
    const PreparedReport &prepare();
    bool isPrepared() const { return m_prepared.has_value(); }
    // The pages prepared last; prepare() first.
    const PreparedReport &preparedReport() const { return *m_prepared; }

    // Prepares the report again and shows its pages in the report preview
    // (ReportPreviewDialog), modally through the ModalRunner; the user prints or saves
    // from there.
    void showPreview(QWidget *parent = nullptr);
    // Print and PDF use the pages prepared last, and prepare them when there are none.
    // Throws Error when the printer does not start.
    void print(QPrinter &printer);
    // Throws FileError "Cannot create file <path>" when the file cannot be written.
    void exportPdf(const QString &path);

private:
    const PreparedReport &prepared();

    QString m_title;
    QString m_fileName;
    ReportTemplate m_template;
    QList<QPair<QString, DataSet *>> m_dataSets;
    VariableHandler m_variables;
    std::optional<PreparedReport> m_prepared;
};
