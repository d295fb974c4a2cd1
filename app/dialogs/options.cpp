#include "options.h"

#include "controls/savecancelframe.h"
#include "controls/editorlayout.h"
#include "globaloptions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "helptopics.h"
#include "seams/prompter.h"
#include "widgets/datetimeboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString DiscardQuestion = QStringLiteral("There were changes made, do you wish to discard them?");
const QString InputRefused = QStringLiteral("The options cannot be saved:");

std::optional<qint32> wholeNumberOf(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

// Whether text is a whole number of minutes from lowest to highest. The value the settings
// file held passes too: one the user did not change is written back as it was read.
bool minutesAccepted(const QString &text, qint32 lowest, qint32 highest, qint32 read)
{
    const std::optional<qint32> minutes = wholeNumberOf(text);
    return minutes && ((*minutes >= lowest && *minutes <= highest) || *minutes == read);
}

// A spin box whose arrows stay within its own steps while it shows, and takes, any whole
// number typed or set: a number outside is for the dialog to refuse, never put back unseen.
class SteppedSpinBox : public QSpinBox {
public:
    SteppedSpinBox(int lowest, int highest) : m_lowest(lowest), m_highest(highest)
    {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    // From a number outside, the first step lands on the nearer end.
    void stepBy(int steps) override
    {
        const qint64 to = qint64(value()) + qint64(steps) * singleStep();
        setValue(int(std::clamp<qint64>(to, m_lowest, m_highest)));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() < m_highest)
            enabled |= StepUpEnabled;
        if (value() > m_lowest)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    int m_lowest;
    int m_highest;
};

// A page holding one titled group, the group's form at the top.
QWidget *pageWith(QGroupBox *group)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QGroupBox *groupWithForm(const QString &caption, QFormLayout *&form)
{
    auto *group = new QGroupBox(caption);
    form = EditorLayout::formIn(group);
    return group;
}

}  // namespace

TOptionData TOptionData::From(const TGlobalOptions &Options)
{
    return {.ConfirmExit = Options.FConfirmExit,
            .RefreshRate = Options.FRefreshRate,
            .Rounding = Options.FRounding,
            .AutoStop = Options.FAutoStop,
            .CutOffTime = Options.FCutoffTime,
            .AutoStopOnExit = Options.FAutoStopOnExit,
            .AutoBackup = Options.FAutoBackup};
}

void TOptionData::ApplyTo(TGlobalOptions &Options) const
{
    Options.FConfirmExit = ConfirmExit;
    Options.FRefreshRate = RefreshRate;
    Options.FRounding = Rounding;
    Options.FAutoStop = AutoStop;
    Options.FAutoBackup = AutoBackup;
    Options.FCutoffTime = CutOffTime;
    Options.FAutoStopOnExit = AutoStopOnExit;
}

TOptionsForm::TOptionsForm(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Tallibar Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    FValidators.add(std::make_unique<CustomValidator>(
        DBAdvSpinEdit1, QStringLiteral("The timer display refresh interval must be from 1 to 60 minutes."),
        [this] { return minutesAccepted(DBAdvSpinEdit1->cleanText(), 1, 60, GlobalOptions->FRefreshRate); }));
    FValidators.add(std::make_unique<CustomValidator>(
        DBComboBox1, QStringLiteral("The rounding must be a whole number of minutes, 0 or more."), [this] {
            return minutesAccepted(DBComboBox1->currentText(), 0, std::numeric_limits<qint32>::max(),
                                   GlobalOptions->FRounding);
        }));
    // An empty cut-off time would stop every running timer at its first tick.
    FValidators.add(std::make_unique<RequiredFieldValidator>(
        ODDBTimePicker1, QStringLiteral("The time after which the timer stops must be given.")));
    // Typing the box cannot read stays in it: it is refused, never saved as the time before.
    FValidators.add(std::make_unique<CustomValidator>(
        ODDBTimePicker1, QStringLiteral("The time after which the timer stops must be a time of day."),
        [this] { return ODDBTimePicker1->inputError().isEmpty(); }));
    NameControls();
    FormCreate();
    ConnectControls();
}

// The controls carry the names the window is known by, for tests and style sheets to find them.
void TOptionsForm::NameControls()
{
    const QList<std::pair<QWidget *, const char *>> names{
        {General, "General"},         {ProjectTimer, "ProjectTimer"},       {Data, "Data"},
        {DBCheckBox1, "DBCheckBox1"}, {DBAdvSpinEdit1, "DBAdvSpinEdit1"},   {DBComboBox1, "DBComboBox1"},
        {DBCheckBox2, "DBCheckBox2"}, {ODDBTimePicker1, "ODDBTimePicker1"}, {DBCheckBox3, "DBCheckBox3"},
        {DBCheckBox4, "DBCheckBox4"}, {ButtonSave, "ButtonSave"},           {ButtonCancel, "ButtonCancel"},
        {StatusBar1, "StatusBar1"}};
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
}

void TOptionsForm::BuildControls()
{
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    General = BuildGeneralPage();
    ProjectTimer = BuildProjectTimerPage();
    Data = BuildDataPage();
    PageControl->addTab(General, QStringLiteral("General"));
    PageControl->addTab(ProjectTimer, QStringLiteral("Project Timer"));
    PageControl->addTab(Data, QStringLiteral("Data"));

    const SaveCancelFrame frame = buildSaveCancelFrame(this, PageControl);
    ButtonSave = frame.Save;
    ButtonCancel = frame.Cancel;
    StatusBar1 = frame.StatusBar;
}

QWidget *TOptionsForm::BuildGeneralPage()
{
    QFormLayout *form = nullptr;
    QGroupBox *exit = groupWithForm(QStringLiteral("Exit"), form);
    DBCheckBox1 = new QCheckBox(QStringLiteral("Confirm program exit."));
    form->addRow(DBCheckBox1);
    return pageWith(exit);
}

QWidget *TOptionsForm::BuildProjectTimerPage()
{
    QFormLayout *form = nullptr;
    QGroupBox *timer = groupWithForm(QStringLiteral("Timer"), form);

    DBAdvSpinEdit1 = new SteppedSpinBox(1, 60);
    DBAdvSpinEdit1->setSingleStep(1);
    DBAdvSpinEdit1->setFixedWidth(70);
    form->addRow(QStringLiteral("Timer display refresh interval (in minutes)"), DBAdvSpinEdit1);

    DBComboBox1 = new QComboBox;
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->addItems({QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("10"),
                           QStringLiteral("15")});
    DBComboBox1->setFixedWidth(70);
    const QString roundingLabel = QStringLiteral("Round activity duration up to nearest \n(in minutes)");
    form->addRow(roundingLabel, DBComboBox1);
    DBComboBox1->lineEdit()->setAccessibleName(roundingLabel.simplified());

    DBCheckBox2 = new QCheckBox(QStringLiteral("Automatically stop the timer"));
    form->addRow(DBCheckBox2);

    ODDBTimePicker1 = new TimeEdit;
    ODDBTimePicker1->setFixedWidth(100);
    const QString cutOffLabel = QStringLiteral("Stop the timer when current time is later than");
    form->addRow(cutOffLabel, ODDBTimePicker1);
    ODDBTimePicker1->lineEdit()->setAccessibleName(cutOffLabel);

    DBCheckBox3 = new QCheckBox(QStringLiteral("Automatically stop the timer on program exit."));
    form->addRow(DBCheckBox3);
    return pageWith(timer);
}

QWidget *TOptionsForm::BuildDataPage()
{
    QFormLayout *form = nullptr;
    QGroupBox *exit = groupWithForm(QStringLiteral("Exit"), form);
    DBCheckBox4 = new QCheckBox(QStringLiteral("Backup data on program exit."));
    form->addRow(DBCheckBox4);
    return pageWith(exit);
}

// Only what the user does counts as an edit: the controls were filled before these
// connections were made, and each signal here comes from the user alone.
void TOptionsForm::ConnectControls()
{
    const QList<std::pair<QCheckBox *, bool TOptionData::*>> checkBoxes{
        {DBCheckBox1, &TOptionData::ConfirmExit},
        {DBCheckBox2, &TOptionData::AutoStop},
        {DBCheckBox3, &TOptionData::AutoStopOnExit},
        {DBCheckBox4, &TOptionData::AutoBackup}};
    for (const auto &[box, field] : checkBoxes)
        connect(box, &QCheckBox::clicked, this, [this, box, field](bool checked) {
            OptionData.*field = checked;
            Edited(box);
        });
    connect(DBAdvSpinEdit1, &QSpinBox::valueChanged, this, [this](int minutes) {
        OptionData.RefreshRate = minutes;
        Edited(DBAdvSpinEdit1);
    });
    const auto takeRounding = [this](const QString &text) {
        if (const std::optional<qint32> minutes = wholeNumberOf(text))
            OptionData.Rounding = *minutes;
        Edited(DBComboBox1);
    };
    connect(DBComboBox1->lineEdit(), &QLineEdit::textEdited, this, takeRounding);
    connect(DBComboBox1, &QComboBox::textActivated, this, takeRounding);
    connect(ODDBTimePicker1, &DateTimeBox::edited, this, [this] {
        // Only the time of day counts; an emptied box keeps the last time until it is refused.
        if (const Variant time = ODDBTimePicker1->value(); !time.isNull())
            OptionData.CutOffTime = DateTimeValue::timeOf(time.toDateTime());
        Edited(ODDBTimePicker1);
    });
}

void TOptionsForm::FormCreate()
{
    PageControl->setCurrentWidget(General);
    // A value edited in the settings file while the program runs is shown, and is then in
    // force in the program too.
    GlobalOptions->Load();
    OptionData = TOptionData::From(*GlobalOptions);
    ShowOptionData();
    FModified = false;
    setHelpContext(this, HelpTopic::Options);
}

void TOptionsForm::ShowOptionData()
{
    DBCheckBox1->setChecked(OptionData.ConfirmExit);
    // A refresh rate outside 1 to 60 shows as it is.
    DBAdvSpinEdit1->setValue(OptionData.RefreshRate);
    // The list shows its entry when there is one, so the arrow keys go on from there.
    const QString rounding = QString::number(OptionData.Rounding);
    DBComboBox1->setCurrentIndex(DBComboBox1->findText(rounding));
    DBComboBox1->setEditText(rounding);
    DBCheckBox2->setChecked(OptionData.AutoStop);
    ODDBTimePicker1->setValue(Variant::dateTime(DateTimeValue::timeOf(OptionData.CutOffTime)));
    DBCheckBox3->setChecked(OptionData.AutoStopOnExit);
    DBCheckBox4->setChecked(OptionData.AutoBackup);
}

void TOptionsForm::Edited(QWidget *Control)
{
    FModified = true;
    ErrorProvider.clearError(Control);
}

void TOptionsForm::done(int Result)
{
    bool close = false;
    // An error (a settings file that cannot be written) is shown and keeps the dialog open.
    if (guarded([&] { close = FormCloseQuery(Result != QDialog::Accepted); }) && close)
        QDialog::done(Result);
}

bool TOptionsForm::FormCloseQuery(bool NotOK)
{
    return ApplyOrDiscard(NotOK);
}

bool TOptionsForm::ApplyOrDiscard(bool Discard)
{
    if (!Discard)
        return SaveOptions();
    if (!FModified)
        return true;
    // No saves, so Escape must not mean No.
    switch (Prompter::ask(Prompter::Kind::Confirmation, DiscardQuestion, Prompter::Buttons::YesNoEscapeCancels)) {
    case Prompter::Answer::Yes:
        DiscardChanges();
        return true;
    case Prompter::Answer::No:
        return SaveOptions();
    default:
        // The question was closed unanswered: neither thrown away nor saved.
        return false;
    }
}

void TOptionsForm::DiscardChanges()
{
    OptionData = TOptionData::From(*GlobalOptions);
    FModified = false;
}

bool TOptionsForm::SaveOptions()
{
    if (!ValidateOptions())
        return false;
    // The settings in use change only once the file holds them: a file that cannot be
    // written leaves both as they were.
    TGlobalOptions saved = *GlobalOptions;
    OptionData.ApplyTo(saved);
    saved.Save();
    *GlobalOptions = saved;
    FModified = false;
    return true;
}

bool TOptionsForm::ValidateOptions()
{
    ErrorProvider.clearErrors();
    QStringList messages;
    QWidget *first = nullptr;
    for (const auto &validator : FValidators.items()) {
        if (validator->validate())
            continue;
        ErrorProvider.setError(validator->control(), validator->errorMessage());
        messages << validator->errorMessage();
        if (!first)
            first = validator->control();
    }
    if (!first)
        return true;
    for (int page = 0; page < PageControl->count(); ++page)
        if (PageControl->widget(page)->isAncestorOf(first))
            PageControl->setCurrentIndex(page);
    first->setFocus();
    Prompter::error(InputRefused + QLatin1Char('\n') + messages.join(QLatin1Char('\n')));
    return false;
}
