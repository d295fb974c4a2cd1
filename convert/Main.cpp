/*
 * Builds the converter's window and runs a conversion on the GUI thread when Convert is clicked:
 * the five steps run in turn against the two folders as typed. While a run works, log lines gather
 * in m_log and reach the box only when showProgress flushes it (at most every 100 ms, alongside
 * processEvents) or when the run ends. setRunning locks the inputs meanwhile, and closeEvent
 * refuses to close. After a run that finishes or throws a std::exception, both databases are
 * disconnected and the window is unlocked before any error is shown.
 */
#include "Main.h"

#include "core/error.h"
#include "dataconversion.h"
#include "seams/prompter.h"
#include "widgets/directoryedit.h"
#include "widgets/hints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// m_log is declared after Log in the class, so Log already holds the box when m_log is built from
// it.
TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent),
      StatusBar1(new QStatusBar),
      GroupBox1(new QGroupBox(QStringLiteral("Data Folders"))),
      Label1(new QLabel(QStringLiteral("Source:"))),
      Label2(new QLabel(QStringLiteral("Destination:"))),
      SourceFolder(new DirectoryEdit),
      DestFolder(new DirectoryEdit),
      ButtonConvert(new QPushButton(QStringLiteral("&Convert"))),
      ResetButton(new QPushButton(QStringLiteral("&Reset"))),
      GroupBox2(new QGroupBox(QStringLiteral("Conversion Log"))),
      Log(new QPlainTextEdit(QStringLiteral("Log"))),
      m_log(Log)
{
    buildWindow();
    // FormCreate comes after buildWindow because it clears widgets made there and centres the
    // window at the size resize gave it.
    FormCreate();
}

void TMainForm::buildWindow()
{
    setWindowTitle(QStringLiteral("Tallibar Data Converter"));
    resize(640, 480);

    setHint(SourceFolder, QStringLiteral("This is the folder where the data files for Tallibar 3.x are located."));
    SourceFolder->setBrowseDialogText(QStringLiteral("Select Tallibar Data Source"));
    setHint(DestFolder, QStringLiteral("This is the folder where the data files for Tallibar 4.x are located."));
    DestFolder->setBrowseDialogText(QStringLiteral("Select Tallibar Data Destination"));
    // The boxes sit inside their folder edits, where assistive tools do not look for a label.
    for (auto [label, folder] : {std::pair{Label1, SourceFolder}, std::pair{Label2, DestFolder}}) {
        label->setBuddy(folder->lineEdit());
        folder->lineEdit()->setAccessibleName(label->text());
    }

    // Added in tab order: the folder boxes (each with its button), then Convert and Reset.
    auto *folders = new QGridLayout(GroupBox1);
    folders->addWidget(Label1, 0, 0);
    folders->addWidget(SourceFolder, 0, 1);
    folders->addWidget(Label2, 1, 0);
    folders->addWidget(DestFolder, 1, 1);
    folders->addWidget(ButtonConvert, 0, 2);
    folders->addWidget(ResetButton, 1, 2);
    folders->setColumnStretch(1, 1);

    useInfoColours(Log);
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    courier.setPointSize(9);
    Log->setFont(courier);
    Log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Log->setTabChangesFocus(true);
    Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Log->setAccessibleName(GroupBox2->title());
    auto *logLayout = new QVBoxLayout(GroupBox2);
    logLayout->addWidget(Log);

    StatusBar1->setSizeGripEnabled(false);
    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(6, 6, 6, 6);
    boxes->addWidget(GroupBox1);
    boxes->addWidget(GroupBox2, 1);
    // The status bar spans the window's foot; the boxes keep a margin.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(boxes, 1);
    layout->addWidget(StatusBar1);

    connect(ButtonConvert, &QPushButton::clicked, this, &TMainForm::ButtonConvertClick);
    connect(ResetButton, &QPushButton::clicked, this, &TMainForm::ResetButtonClick);
}

void TMainForm::FormCreate()
{
    ResetButtonClick();
    // rect().center() of a 640×480 window is (319, 239), so with an available area centred on
    // (960, 520) the window's top-left goes to (641, 281) and its middle sits on the screen's
    // middle.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMainForm::ResetButtonClick()
{
    SourceFolder->setText(QString());
    DestFolder->setText(QString());
    Log->clear();
}

bool TMainForm::CheckFolders()
{
    if (SourceFolder->text().isEmpty()) {
        SourceFolder->setFocus();
        return false;
    }
    if (DestFolder->text().isEmpty()) {
        DestFolder->setFocus();
        return false;
    }
    return true;
}

void TMainForm::WriteLog(const QString &line)
{
    m_log.write(line);
    // During a run, lines wait in m_log until showProgress or setRunning(false) flushes them;
    // outside a run each line shows at once.
    if (!m_running)
        m_log.flush();
}

void TMainForm::ButtonConvertClick()
{
    // ButtonConvertClick is public, so a call made while a run is under way, such as from events
    // handled inside showProgress, does nothing.
    if (m_running || !CheckFolders())
        return;
    // The folders are taken exactly as typed; each run lets go of them when it ends, so
    // the next run may point anywhere.
    SourceDB.setDirectory(SourceFolder->text());
    DestDB.setDirectory(DestFolder->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setRunning(true);
    QString failure;
    try {
        convert();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The disconnects and setRunning(false) follow success and a caught failure alike; the message
    // is kept in failure so the error box comes only once the cursor is restored, the log flushed
    // and the folders unlocked.
    SourceDB.disconnect();
    DestDB.disconnect();
    setRunning(false);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        Prompter::error(failure);
}

void TMainForm::convert()
{
    WriteLog(QStringLiteral("Data conversion started..."));
    DataConversion conversion(SourceDB, DestDB,
                              {[this](const QString &line) { WriteLog(line); },
                               [this](const QString &table, qint64 rows) { showProgress(table, rows); }});
    // The steps run in this order; one that throws skips the rest, while rows that earlier batches
    // and steps committed stay in the destination.
    conversion.ConvertClients();
    conversion.ConvertProjects();
    conversion.ConvertTimesheets();
    conversion.ConvertExpenses();
    conversion.ConvertVehicles();
    WriteLog(QStringLiteral("Data conversion finished..."));
}

void TMainForm::showProgress(const QString &table, qint64 rows)
{
    // Steps report every 1000 rows; if those take 20 ms, only about one report in five gets past
    // this 100 ms check. The timer is invalid before a run's first report, so that one always
    // shows.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < 100)
        return;
    StatusBar1->showMessage(QStringLiteral("%1: %2 rows").arg(table).arg(rows));
    m_log.flush();
    // Lets the window repaint and handle events mid-run; setRunning has locked the inputs and
    // closeEvent refuses a close.
    QCoreApplication::processEvents();
    m_sinceRepaint.start();
}

void TMainForm::setRunning(bool running)
{
    m_running = running;
    // While a run works the window repaints but takes no input that could start another
    // run, change the folders or edit the log under it.
    GroupBox1->setEnabled(!running);
    Log->setReadOnly(running);
    if (!running) {
        m_log.flush();
        StatusBar1->clearMessage();
        // Invalidating the timer lets the next run's first progress report show at once.
        m_sinceRepaint.invalidate();
    }
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The run is under way inside the Convert button's handler; it ends first.
    if (m_running)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
