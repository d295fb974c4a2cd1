#pragma once

#include "core/datetime.h"
#include "widgets/errorindicator.h"
#include "widgets/validators.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class TGlobalOptions;
class TimeEdit;

// The seven exit, timer and backup settings the options dialog edits, apart from its
// controls: it starts as a copy of the settings object and goes back into one on save.
struct TOptionData {
    bool ConfirmExit = false;
    qint32 RefreshRate = 0;
    qint32 Rounding = 0;
    bool AutoStop = false;
    TDateTime CutOffTime = 0;
    bool AutoStopOnExit = false;
    bool AutoBackup = false;

    static TOptionData From(const TGlobalOptions &Options);
    void ApplyTo(TGlobalOptions &Options) const;
};

// The modal dialog in which the user edits the exit, timer and backup settings. It re-reads
// the settings file when it opens and writes it back on Save (or on Cancel when the user
// does not discard the changes). A refresh rate outside 1 to 60 or a negative rounding is
// refused when typed; read from the file, it is shown as it is and written back unchanged.
//     TOptionsForm dialog;
//     ModalRunner::exec(dialog);
class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsForm(QWidget *Owner = nullptr);

    // Closing by any way saves (Save) or asks first (Cancel, the close box) when something
    // was changed. Input that is refused, a question left unanswered or a settings file
    // that cannot be written keeps the dialog open with the user's changes.
    void done(int Result) override;

    // Whether any control was edited since the dialog opened, also back to its old value.
    bool IsModified() const { return FModified; }

    TOptionData OptionData;

    QTabWidget *PageControl = nullptr;
    QWidget *General = nullptr;
    QWidget *ProjectTimer = nullptr;
    QWidget *Data = nullptr;
    QCheckBox *DBCheckBox1 = nullptr;      // confirm exit
    QSpinBox *DBAdvSpinEdit1 = nullptr;    // refresh rate
    QComboBox *DBComboBox1 = nullptr;      // rounding
    QCheckBox *DBCheckBox2 = nullptr;      // auto stop
    TimeEdit *ODDBTimePicker1 = nullptr;   // cut-off time
    QCheckBox *DBCheckBox3 = nullptr;      // auto stop on exit
    QCheckBox *DBCheckBox4 = nullptr;      // auto backup
    QPushButton *ButtonSave = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    ErrorIndicator ErrorProvider;

private:
    void BuildControls();
    QWidget *BuildGeneralPage();
    QWidget *BuildProjectTimerPage();
    QWidget *BuildDataPage();
    void NameControls();
    void ConnectControls();
    void FormCreate();
    void ShowOptionData();

    bool FormCloseQuery(bool NotOK);
    bool ApplyOrDiscard(bool Discard);
    void DiscardChanges();
    bool SaveOptions();
    // Marks every control whose input is refused and says why; false when any is.
    bool ValidateOptions();
    // Notes an edit of Control: the dialog has a pending change and the control's mark goes.
    void Edited(QWidget *Control);

    Validators FValidators;
    bool FModified = false;
};
