#pragma once

#include "conversionlog.h"
#include "engine/database.h"

#include <QElapsedTimer>
#include <QWidget>

class DirectoryEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// The converter's one window: the source and destination folders, Convert and Reset, and
// the log the run writes. A run reads the previous version's tables in the source folder
// and appends their rows to the tracker's tables in the destination folder.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);

    void FormCreate();
    void ResetButtonClick();
    void ButtonConvertClick();
    // True when both folder boxes hold text; else the first empty one gets the focus.
    bool CheckFolders();
    void WriteLog(const QString &line);

    bool isRunning() const { return m_running; }

    // Owned by the window once it is built.
    QStatusBar *StatusBar1;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    DirectoryEdit *SourceFolder;
    DirectoryEdit *DestFolder;
    QPushButton *ButtonConvert;
    QPushButton *ResetButton;
    QGroupBox *GroupBox2;
    QPlainTextEdit *Log;
    Database SourceDB{QStringLiteral("DBSource")};
    Database DestDB{QStringLiteral("DBDest")};

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void convert();
    // Shows how far the run is and lets the window repaint, a few times a second at most.
    void showProgress(const QString &table, qint64 rows);
    void setRunning(bool running);

    ConversionLog m_log;
    bool m_running = false;
    QElapsedTimer m_sinceRepaint;
};
