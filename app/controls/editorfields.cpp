/*
 * Turns each field declaration into a control object of its kind. controlOfKind picks a subclass
 * by FieldKind, and each subclass makes its widget through sized, which sets the fixed width and
 * hint. FieldControl::make then checks the options against the widget that was made, fills the
 * editor's pointer slots and names the control for screen readers. The subclasses override
 * binding, change watching and view-only mode, and where their kind needs it also the tab stops,
 * the required property, the input error and the naming of parts. The base keeps the declaration,
 * the widget and an optional list button that sits in the widget's parent.
 */
#include "editorfields.h"

#include "core/error.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/fieldbindings.h"
#include "widgets/hints.h"
#include "widgets/moneyedit.h"
#include "widgets/numberedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// Lines a memo shows at least: one in a row of its group, or one that fills its group.
constexpr int RowMemoLines = 4;
constexpr int GroupMemoLines = 6;

// What a screen reader calls a control: its label without the access key and colon.
QString spokenName(const QString &text)
{
    QString name = text;
    name.remove(QLatin1Char('&'));
    // Every trailing colon or dot goes, one at a time, so "&Start date...:" becomes "Start date".
    // A result that is empty sends nameFor on to its next source.
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.trimmed();
}

template <class Control>
Control *sized(Control *control, int width, const QString &hint)
{
    // A width of 0 or less keeps the widget's own width, and an empty hint sets none. The same
    // pointer is returned so it can go straight into the FieldControl base constructor.
    if (width > 0)
        control->setFixedWidth(width);
    if (!hint.isEmpty())
        setHint(control, hint);
    return control;
}

// Text, money and whole numbers: typed into a line box of the kind's class.
template <class Edit>
class LineControl : public FieldControl {
public:
    // The widget is made as an Edit here, which is what lets edit() cast it back.
    LineControl(const FieldDeclaration &declaration, QWidget *parent)
        : FieldControl(declaration, sized(new Edit(parent), declaration.Width, declaration.Hint))
    {
    }
    void bind(FieldBindings &bindings) override { bindings.bind(edit(), field()); }
    void watch(QObject *context, const std::function<void()> &changed) override
    {
        QObject::connect(edit(), &QLineEdit::textEdited, context, changed);
    }
    void setViewOnly() override { edit()->setReadOnly(true); }
    QString inputError() const override
    {
        // Only edit classes that declare inputError() are asked. QLineEdit has no such member, so
        // a Text field never reports an input error.
        if constexpr (requires(const Edit &box) { box.inputError(); })
            return edit()->inputError();
        return QString();
    }

private:
    Edit *edit() const { return static_cast<Edit *>(widget()); }
};

class MemoControl : public FieldControl {
public:
    MemoControl(const FieldDeclaration &declaration, QWidget *parent)
        : FieldControl(declaration, sized(new QPlainTextEdit(parent), declaration.Width, declaration.Hint))
    {
        // A bold 9 point Courier New, with a TypeWriter hint and fixed pitch so that a monospace
        // font is picked where Courier New is missing.
        QFont font(QStringLiteral("Courier New"), 9, QFont::Bold);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        memo()->setFont(font);
        memo()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab leaves the memo instead of typing a tab character.
        memo()->setTabChangesFocus(true);
        // A memo with an empty label fills its group (see EditorLayout::addField), so it gets more
        // lines. With a line spacing of 15 and a frame of 1, a row memo is at least 15*4+2 = 62
        // pixels high and a group memo at least 92.
        const int lines = declaration.Label.isEmpty() ? GroupMemoLines : RowMemoLines;
        memo()->setMinimumHeight(memo()->fontMetrics().lineSpacing() * lines + 2 * memo()->frameWidth());
    }
    void bind(FieldBindings &bindings) override { bindings.bind(memo(), field()); }
    void watch(QObject *context, const std::function<void()> &changed) override
    {
        QObject::connect(memo(), &QPlainTextEdit::textChanged, context, changed);
    }
    // Read to the end, scrolled by mouse or keyboard, and copied from; never changed.
    void setViewOnly() override
    {
        memo()->setReadOnly(true);
        memo()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // QPlainTextEdit has no text property, so a required check reads plainText.
    const char *requiredProperty() const override { return "plainText"; }

private:
    QPlainTextEdit *memo() const { return static_cast<QPlainTextEdit *>(widget()); }
};

// Dates, times of day and durations: a box of the kind's class.
class DateTimeControl : public FieldControl {
public:
    // The box comes in already made, because its class depends on the kind (DateBox, TimeEdit or
    // DurationEdit) and controlOfKind chooses it.
    DateTimeControl(const FieldDeclaration &declaration, DateTimeBox *box)
        : FieldControl(declaration, sized(box, declaration.Width, declaration.Hint))
    {
    }
    // Tab stops at the box's line edit only, so a list button beside the box is not among the
    // stops.
    QList<QWidget *> tabStops() const override { return {box()->lineEdit()}; }
    void bind(FieldBindings &bindings) override { bindings.bind(box(), field()); }
    // Typing that is no value yet is a change too: it keeps the record from being taken as unchanged.
    void watch(QObject *context, const std::function<void()> &changed) override
    {
        QObject::connect(box()->lineEdit(), &QLineEdit::textEdited, context, changed);
        QObject::connect(box(), &DateTimeBox::edited, context, changed);
    }
    void setViewOnly() override { box()->setReadOnly(true); }
    QString inputError() const override { return box()->inputError(); }

private:
    DateTimeBox *box() const { return static_cast<DateTimeBox *>(widget()); }
};

class CheckControl : public FieldControl {
public:
    CheckControl(const FieldDeclaration &declaration, QWidget *parent)
        : FieldControl(declaration,
                       sized(new QCheckBox(declaration.Options.Caption, parent), declaration.Width, declaration.Hint))
    {
    }
    void bind(FieldBindings &bindings) override { bindings.bind(box(), field()); }
    void watch(QObject *context, const std::function<void()> &changed) override
    {
        // clicked comes from the user only, never from setChecked, so loading a record does not
        // count as a change.
        QObject::connect(box(), &QCheckBox::clicked, context, changed);
    }
    // A QCheckBox has no read-only mode, so viewing disables it.
    void setViewOnly() override { box()->setEnabled(false); }
    // A check box always holds yes or no, so a required check has nothing to find empty.
    const char *requiredProperty() const override { return nullptr; }

private:
    QCheckBox *box() const { return static_cast<QCheckBox *>(widget()); }
};

// A choice of entries, or (editable) an entry or any text typed.
class ComboControl : public FieldControl {
public:
    ComboControl(const FieldDeclaration &declaration, QWidget *parent)
        : FieldControl(declaration, sized(new QComboBox(parent), declaration.Width, declaration.Hint))
    {
        // Only EditableCombo takes typed text; a Choice offers its entries alone.
        combo()->setEditable(declaration.Kind == FieldKind::EditableCombo);
        // Enter stores what was typed, never adds it to the entries.
        combo()->setInsertPolicy(QComboBox::NoInsert);
        // The entries are sorted on a copy, so the declaration keeps its own order.
        QStringList items = declaration.Options.Items;
        items.sort(Qt::CaseInsensitive);
        combo()->addItems(items);
    }
    void bind(FieldBindings &bindings) override
    {
        // Kept for inputError's fits and fieldSize lookups. Until bind has been called, inputError
        // reports nothing.
        m_bindings = &bindings;
        bindings.bind(combo(), field());
    }
    void watch(QObject *context, const std::function<void()> &changed) override
    {
        // activated comes from a user's choice only, not from setCurrentIndex. Only an editable
        // combo has a line edit whose typing counts as well.
        QObject::connect(combo(), &QComboBox::activated, context, changed);
        if (combo()->lineEdit())
            QObject::connect(combo()->lineEdit(), &QLineEdit::textEdited, context, changed);
    }
    void setViewOnly() override { combo()->setEnabled(false); }
    const char *requiredProperty() const override { return "currentText"; }
    // An entry, or a text typed, that its column would have to cut.
    QString inputError() const override
    {
        const QString text = combo()->currentText();
        if (!m_bindings || m_bindings->fits(field(), text))
            return QString();
        // For example: "Acme Holdings" is longer than the 10 characters Client can hold. The last
        // part is the accessible name that nameFor gave the combo box.
        return QObject::tr("\"%1\" is longer than the %2 characters %3 can hold.")
            .arg(text)
            .arg(m_bindings->fieldSize(field()))
            .arg(combo()->accessibleName());
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    const FieldBindings *m_bindings = nullptr;
};

// The box shows a name; its button, which the editor answers, is the only way to change it.
class PickControl : public FieldControl {
public:
    PickControl(const FieldDeclaration &declaration, QWidget *parent)
        : FieldControl(declaration, sized(new EditButton(parent), declaration.Width, declaration.Hint))
    {
    }
    // Tab reaches the name box and then its button.
    QList<QWidget *> tabStops() const override { return {box()->lineEdit(), box()->button()}; }
    void bind(FieldBindings &bindings) override { bindings.bind(box(), field()); }
    // The box's text changes only through the button, which the editor answers, so there is
    // nothing here to watch.
    void watch(QObject *, const std::function<void()> &) override {}
    void setViewOnly() override { box()->setReadOnly(true); }

protected:
    // nameFor has already given the button the control's own name, because it had none. This call
    // replaces it, so a label "Client:" makes the button "Choose Client" and a screen reader can
    // tell it from the box.
    void nameParts(const QString &spoken) override
    {
        box()->button()->setAccessibleName(QObject::tr("Choose %1").arg(spoken));
    }

private:
    EditButton *box() const { return static_cast<EditButton *>(widget()); }
};

class LabelControl : public FieldControl {
public:
    LabelControl(const FieldDeclaration &declaration, QWidget *parent)
        : FieldControl(declaration, sized(new QLabel(parent), declaration.Width, declaration.Hint))
    {
        // The label's own font is copied and made bold, so its family and size stay as they were.
        QFont bold = widget()->font();
        bold.setBold(true);
        widget()->setFont(bold);
    }
    // A shown value takes no focus; any list button is left out of the stops as well.
    QList<QWidget *> tabStops() const override { return {}; }
    void bind(FieldBindings &bindings) override { bindings.bind(static_cast<QLabel *>(widget()), field()); }
    void watch(QObject *, const std::function<void()> &) override {}
    void setViewOnly() override {}
};

std::unique_ptr<FieldControl> controlOfKind(const FieldDeclaration &declaration, QWidget *parent)
{
    // The date, time and duration boxes are made here with the parent, because DateTimeControl
    // takes the box itself.
    switch (declaration.Kind) {
    case FieldKind::Text: return std::make_unique<LineControl<QLineEdit>>(declaration, parent);
    case FieldKind::Memo: return std::make_unique<MemoControl>(declaration, parent);
    case FieldKind::Money: return std::make_unique<LineControl<MoneyEdit>>(declaration, parent);
    case FieldKind::WholeNumber: return std::make_unique<LineControl<NumberEdit>>(declaration, parent);
    case FieldKind::Date: return std::make_unique<DateTimeControl>(declaration, new DateBox(parent));
    case FieldKind::Time: return std::make_unique<DateTimeControl>(declaration, new TimeEdit(parent));
    case FieldKind::Duration: return std::make_unique<DateTimeControl>(declaration, new DurationEdit(parent));
    case FieldKind::Check: return std::make_unique<CheckControl>(declaration, parent);
    case FieldKind::Choice:
    case FieldKind::EditableCombo: return std::make_unique<ComboControl>(declaration, parent);
    case FieldKind::Pick: return std::make_unique<PickControl>(declaration, parent);
    case FieldKind::Label: return std::make_unique<LabelControl>(declaration, parent);
    }
    // Reached only by a FieldKind value outside the listed enumerators; the message names the
    // field.
    throw Error(QStringLiteral("%1: no such kind of control").arg(declaration.Field));
}

}  // namespace

FieldControl::FieldControl(const FieldDeclaration &declaration, QWidget *widget)
    : m_declaration(declaration), m_widget(widget)
{
    // The object name is the record field, which lets the widget be found by name.
    widget->setObjectName(declaration.Field);
    if (declaration.Options.ListHint.isEmpty())
        return;
    // The button goes into the widget's parent (the group box), so EditorLayout can place it on
    // the same row.
    m_listButton = new QToolButton(widget->parentWidget());
    m_listButton->setAutoRaise(true);
    m_listButton->setIcon(widget->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    setHint(m_listButton, declaration.Options.ListHint);
    // Its name comes from the hint, so that a screen reader says what the button does.
    m_listButton->setAccessibleName(spokenName(declaration.Options.ListHint));
}

std::unique_ptr<FieldControl> FieldControl::make(const FieldDeclaration &declaration, QWidget *parent,
                                                 const QString &name)
{
    std::unique_ptr<FieldControl> control = controlOfKind(declaration, parent);
    // Only a combo box can show a lookup list's entries; any other kind that declares one stops
    // here.
    if (declaration.Options.List && !qobject_cast<QComboBox *>(control->widget()))
        throw Error(QStringLiteral("%1: only a combo box offers the entries of a list").arg(declaration.Field));
    // A slot of another class gets nullptr and fails. A declared ListButton slot with no ListHint
    // fails too, because nullptr is passed to it.
    if (!declaration.Control.fill(control->widget()) || !declaration.Options.ListButton.fill(control->listButton()))
        throw Error(QStringLiteral("%1: the editor keeps its control as another class than %2")
                        .arg(declaration.Field, QLatin1String(control->widget()->metaObject()->className())));
    // Naming runs after construction, because tabStops and nameParts are virtual and would not
    // reach the subclass from within the base constructor.
    control->nameFor(name);
    return control;
}

QList<QWidget *> FieldControl::tabStops() const
{
    // The default order is the widget, then its list button when there is one.
    QList<QWidget *> stops{m_widget};
    if (m_listButton)
        stops.append(m_listButton);
    return stops;
}

void FieldControl::nameFor(const QString &name)
{
    // The label comes first, then the hint, then the name passed in. A memo without a label or
    // hint in a group "Notes" is called "Notes".
    QString spoken = spokenName(m_declaration.Label);
    if (spoken.isEmpty())
        spoken = spokenName(m_declaration.Hint);
    if (spoken.isEmpty())
        spoken = name;
    m_widget->setAccessibleName(spoken);
    // Only stops still without a name take it, so a list button keeps the name its hint gave it.
    for (QWidget *stop : tabStops())
        if (stop->accessibleName().isEmpty())
            stop->setAccessibleName(spoken);
    nameParts(spoken);
}
