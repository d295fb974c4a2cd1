/*
 * Runs one export as chosen in the dialog. The rows go to a file saved in place, to a temporary
 * file handed to a viewing program, or to the clipboard. Each route opens its own device and
 * passes it to write, which pairs the shared settings with a progress window whose Cancel stops
 * the export. When write returns false, the route returns false before finishing its device.
 * Failures come back as thrown errors, not as return values.
 */
#include "datasetexport.h"

#include "core/error.h"
#include "exportdialog.h"
#include "exportprogress.h"
#include "exportwriter.h"
#include "seams/clock.h"
#include "seams/filechooser.h"
#include "seams/modalrunner.h"
#include "seams/opener.h"
#include "seams/prompter.h"
#include "viewedexports.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool DataSetExport::execute(ExportRows &rows, QWidget *parent)
{
    ExportDialog dialog(parent);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return false;
    // Stamped only after the dialog is accepted, so the "Created:" line gives the moment of the
    // export rather than when the exporter was built.
    m_settings.created = Clock::current().now();
    const ExportFormatInfo &format = ExportFormats::info(dialog.format());
    // The clipboard has no suffixes, so the dialog's file-or-view choice is ignored for it.
    if (!format.isFile())
        return copyToClipboard(rows, parent);
    return dialog.toFile() ? saveToFile(rows, format, parent) : view(rows, format, parent);
}

bool DataSetExport::saveToFile(ExportRows &rows, const ExportFormatInfo &format, QWidget *parent)
{
    QString path = FileChooser::askSaveFileName(parent, QStringLiteral("Save Data to File"), QDir::homePath(),
                                                format.filter());
    if (path.isEmpty())
        return false;
    // A name without a suffix gets the format's first one: "report" becomes "report.xlsx", while
    // "report.old" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + format.suffix();

    // Written beside the target and put in its place only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create file %1: %2").arg(nativePath(path), file.errorString()));
    // On a cancel or a throw the QSaveFile is dropped uncommitted, so an existing file of that
    // name stays as it was.
    if (!write(rows, format.format, file, parent))
        return false;
    if (!file.commit())
        throw FileError(QStringLiteral("Cannot write file %1: %2").arg(nativePath(path), file.errorString()));
    return true;
}

bool DataSetExport::view(ExportRows &rows, const ExportFormatInfo &format, QWidget *parent)
{
    // Removed again unless the viewing program got it; else when the program ends.
    const std::unique_ptr<QTemporaryFile> file = ViewedExports::newFile(format.suffix());
    if (!write(rows, format.format, *file, parent))
        return false;
    if (!file->flush())
        throw FileError(QStringLiteral("Cannot write file %1: %2").arg(nativePath(file->fileName()), file->errorString()));
    // Flushed and closed before the viewer starts, so the program opening it reads the complete
    // file.
    file->close();
    if (!Opener::openFile(file->fileName()))
        throw Refusal(QStringLiteral("No program could be started to show the exported %1 file. Save it with "
                                     "\"Export to File\" instead.")
                          .arg(format.name));
    // Kept only once a program was started for it; every earlier return or throw still removes it.
    file->setAutoRemove(false);
    return true;
}

bool DataSetExport::copyToClipboard(ExportRows &rows, QWidget *parent)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(rows, ExportFormat::Clipboard, buffer, parent))
        return false;
    // The bytes written to the buffer are decoded as UTF-8 into the text the clipboard takes.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(buffer.data()));
    Prompter::information(QStringLiteral("Data successfully copied to the clipboard."));
    return true;
}

bool DataSetExport::write(ExportRows &rows, ExportFormat format, QIODevice &device, QWidget *parent)
{
    // rowCount may be -1 when unknown; the window clamps its maximum to the range 0 to int max.
    ExportProgressWindow progress(parent, rows.rowCount());
    return writeExport(rows, format, m_settings, device,
                       [&progress](qint64 written) { return progress.rowWritten(written); });
}
