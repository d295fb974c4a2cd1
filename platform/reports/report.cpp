/*
 * Holds a report's template, its data sets, its variable handler and the pages prepared last, and
 * sends preview, printing and PDF through the preparer and the painter. Loading a template drops
 * the prepared pages. Preview always prepares afresh, while print and PDF reuse the prepared pages
 * when there are any.
 */
#include "report.h"

#include "core/error.h"
#include "reportpainter.h"
#include "reportpreview.h"
#include "seams/modalrunner.h"
#include "templateloader.h"

#include <QPrinter>

QString Report::title() const
{
    return m_title.isEmpty() ? m_template.title : m_title;
}

void Report::loadFromFile(const QString &path)
{
    loadFromText(TemplateLoader::readText(path), path);
}

void Report::loadFromText(const QString &text, const QString &fileName)
{
    m_template = TemplateLoader::parse(text, fileName);
    m_fileName = fileName;
    // Pages laid out from the old template must not be printed under the new one.
    m_prepared.reset();
}

void Report::registerDataSet(const QString &name, DataSet *dataSet)
{
    for (auto &entry : m_dataSets) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = dataSet;
            return;
        }
    }
    m_dataSets.append({name, dataSet});
}

const PreparedReport &Report::prepare()
{
    // The file name, not the template, tells whether one is loaded, so loadFromText with an empty
    // name counts as none.
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("No report template is loaded"));
    m_prepared = prepareReport(m_template, ReportInputs{title(), m_dataSets, m_variables});
    return *m_prepared;
}

const PreparedReport &Report::prepared()
{
    return m_prepared ? *m_prepared : prepare();
}

void Report::showPreview(QWidget *parent)
{
    ReportPreviewDialog dialog(prepare(), parent);
    ModalRunner::exec(dialog);
}

void Report::print(QPrinter &printer)
{
    ReportPainter::print(prepared(), printer);
}

void Report::exportPdf(const QString &path)
{
    ReportPainter::writePdf(prepared(), path);
}
