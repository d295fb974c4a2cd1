#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FieldBindings;
class QObject;
class QToolButton;
class QWidget;
struct TLookupList;

// The kinds of control a record editor declares its fields with.
enum class FieldKind {
    Text,           // a line of text, no longer than its column
    Memo,           // lines of text; without a label it fills its group
    Money,          // an amount of money that cannot be negative
    WholeNumber,    // a whole number from 0 to 2147483647
    Date,           // a date, typed or picked from a drop-down calendar
    Time,           // a time of day
    Duration,       // hours and minutes, a day or more too
    Check,          // yes or no
    Choice,         // one entry of a list
    EditableCombo,  // one entry of a list, or any text typed
    Pick,           // a name that only the project picker behind the box's button changes
    Label,          // the field's value in the form of its type, read only
};

// Where an editor keeps the control of a declared field: a pointer member of its own, of the
// control's class (QLineEdit for Text, MoneyEdit for Money, ...).
class ControlSlot {
public:
    ControlSlot() = default;
    template <class Control>
    ControlSlot(Control **slot)
        : m_fill([slot](QWidget *control) { return (*slot = qobject_cast<Control *>(control)) != nullptr; })
    {
    }
    // Puts control into the slot; false when the control is not of the slot's class.
    bool fill(QWidget *control) const { return !m_fill || m_fill(control); }

private:
    std::function<bool(QWidget *)> m_fill;
};

// What only some kinds use.
struct FieldOptions {
    // The message of the check that the field is not left empty; empty: it may be.
    QString Required = {};
    // The text beside a check box.
    QString Caption = {};
    // The fixed entries of a combo box, sorted when shown.
    QStringList Items = {};
    // The lookup list whose entries a combo box offers, sorted; a missing file gets its
    // defaults first.
    const TLookupList *List = nullptr;
    // With a hint, a small button beside the box opens a lookup list (the editor's
    // MaintainList, on List when there is one).
    QString ListHint = {};
    ControlSlot ListButton = {};
    // Placed right of the field before it, on that field's row.
    bool SameRow = false;
};

// The width of the editors' boxes for a name, an address line or a description.
constexpr int WideBox = 220;

// One field of an editor: its label, the field of the record, the kind of control, the
// control's width (0: its own) and its hint.
struct FieldDeclaration {
    QString Label;
    QString Field;
    FieldKind Kind = FieldKind::Text;
    int Width = 0;
    QString Hint;
    ControlSlot Control = {};
    FieldOptions Options = {};
};

// Where a group box sits in the editor's grid of groups.
struct GridPlace {
    int Row = 0;
    int Column = 0;
    int RowSpan = 1;
    int ColumnSpan = 1;
};

// A group box of fields, with its caption.
struct GroupDeclaration {
    QString Caption;
    GridPlace Place;
    QList<FieldDeclaration> Fields;
};

// The control of one declared field, made and handled as its kind says: how it is made,
// bound to its field, how it reports the user's changes, how it is made read-only to
// view a record, what a required check reads, and what it cannot store.
class FieldControl {
public:
    // Makes the control inside parent; name is the accessible name of a control without a
    // label or hint (the group's caption). Throws Error when the declaration's slot is not
    // of the kind's class, or it gives a lookup list to a kind that is no combo box.
    static std::unique_ptr<FieldControl> make(const FieldDeclaration &declaration, QWidget *parent,
                                              const QString &name);
    virtual ~FieldControl() = default;

    const FieldDeclaration &declaration() const { return m_declaration; }
    QString field() const { return m_declaration.Field; }
    // The control: what the field's validators check and its error mark stands beside.
    QWidget *widget() const { return m_widget; }
    // The button beside the control that opens a lookup list; nullptr when it has none.
    QToolButton *listButton() const { return m_listButton; }
    // The widgets Tab moves through, in order.
    virtual QList<QWidget *> tabStops() const;

    virtual void bind(FieldBindings &bindings) = 0;
    // Calls changed whenever the user changes what the control holds.
    virtual void watch(QObject *context, const std::function<void()> &changed) = 0;
    virtual void setViewOnly() = 0;
    // The property a required check finds empty; nullptr for a kind that is never empty.
    virtual const char *requiredProperty() const { return "text"; }
    // Why what the control holds cannot go into its field; empty when it can (or has).
    virtual QString inputError() const { return QString(); }

protected:
    FieldControl(const FieldDeclaration &declaration, QWidget *widget);
    // Names the parts of the control that the name of the whole does not fit.
    virtual void nameParts(const QString &) {}

private:
    // Gives the control and the widgets Tab reaches in it the control's name.
    void nameFor(const QString &name);

    FieldDeclaration m_declaration;
    QWidget *m_widget;
    QToolButton *m_listButton = nullptr;
};
