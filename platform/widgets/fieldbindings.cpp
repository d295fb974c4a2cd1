/*
 * Each bind() stores a Binding of control, field and show function, shows the current value at
 * once, and hooks the control's user-edit signal to store() or storeText(). The data set's
 * recordChanged reruns every show function, and valueChanged reruns those bound to that field.
 * store() puts a browsed record into edit state before setting the value. Show functions compare
 * before writing, and the signals used either do not fire on programmatic changes or are blocked,
 * so showing a value never writes it back.
 */
#include "fieldbindings.h"

#include "core/characters.h"
#include "engine/memorydata.h"
#include "gui/errorguard.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/listgridmodel.h"
#include "widgets/moneyedit.h"
#include "widgets/numberedit.h"
#include "widgets/textlimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {
// Memos edit lines ended by a line feed; stored texts may end theirs with CR LF.
QString memoText(const Variant &value)
{
    // "a\r\nb" becomes "a\nb", so the memo's show function compares like with like.
    return value.toText().replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

Variant dateTimeOf(const Variant &value)
{
    // Blank values compare as null and others as date-times, the form the box's value is compared
    // in.
    return value.isBlank() ? Variant::null() : Variant::dateTime(value.toDateTime());
}
}  // namespace

FieldBindings::FieldBindings(MemoryData &data, QObject *parent) : QObject(parent), m_data(data)
{
    connect(&m_data, &MemoryData::recordChanged, this, &FieldBindings::showAll);
    connect(&m_data, &MemoryData::valueChanged, this, &FieldBindings::showField);
}

void FieldBindings::bind(QLineEdit *edit, const QString &field)
{
    auto *limit = new TextLengthLimit(edit);
    edit->setValidator(limit);
    add(edit, field, [this, edit, limit, field](const Variant &value) {
        // Set on each show, since the field may be defined only after the binding is made.
        limit->setMaximum(fieldSize(field));
        // Typing stores the text, valueChanged comes back with that same text, and this check
        // leaves the box, its cursor included, untouched.
        if (edit->text() != value.toText())
            edit->setText(value.toText());
    });
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) { store(field, text); });
}

void FieldBindings::bind(QPlainTextEdit *memo, const QString &field)
{
    add(memo, field, [memo](const Variant &value) {
        const QString text = memoText(value);
        if (memo->toPlainText() == text)
            return;
        // Showing the field is no edit by the user: nobody hears of it.
        const QSignalBlocker quiet(memo);
        memo->setPlainText(text);
    });
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] { store(field, memo->toPlainText()); });
}

void FieldBindings::bind(MoneyEdit *edit, const QString &field)
{
    add(edit, field, [edit](const Variant &value) {
        if (edit->value() != value.toCurrency())
            edit->setValue(value.toCurrency());
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field] { store(field, edit->value()); });
}

void FieldBindings::bind(NumberEdit *edit, const QString &field)
{
    add(edit, field, [edit](const Variant &value) {
        if (edit->value() != value.toInteger())
            edit->setValue(value.toInteger());
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
        // Text that gives no number leaves the field as it was.
        if (const std::optional<qint64> number = edit->value())
            store(field, *number);
    });
}

void FieldBindings::bind(DateTimeBox *box, const QString &field)
{
    add(box, field, [box](const Variant &value) {
        if (!(box->value() == dateTimeOf(value)))
            box->setValue(value);
    });
    connect(box, &DateTimeBox::edited, this, [this, box, field] { store(field, box->value()); });
}

void FieldBindings::bind(QCheckBox *box, const QString &field)
{
    add(box, field, [box](const Variant &value) { box->setChecked(value.toBool()); });
    connect(box, &QCheckBox::clicked, this, [this, field](bool checked) { store(field, checked); });
}

void FieldBindings::bind(QComboBox *combo, const QString &field)
{
    if (combo->isEditable()) {
        add(combo, field, [combo](const Variant &value) {
            const QString text = value.toText();
            if (combo->currentText() == text)
                return;
            // Exact, case-sensitive match: with entries Open and Closed, the value open selects
            // none (index -1) and then stands as the edit text.
            const int entry = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            combo->setCurrentIndex(entry);
            if (entry < 0)
                combo->setEditText(text);
        });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, field](const QString &text) { storeText(field, text); });
    } else {
        add(combo, field, [combo](const Variant &value) {
            const QString text = value.toText();
            // MatchFixedString alone ignores case, so open selects Open; an empty value selects
            // nothing without a search and clears the placeholder.
            const int entry = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString);
            combo->setCurrentIndex(entry);
            combo->setPlaceholderText(entry < 0 ? text : QString());
        });
    }
    // activated fires for a user's choice in either kind of box; the entry's text passes through
    // fits() before it is stored.
    connect(combo, &QComboBox::activated, this,
            [this, combo, field](int entry) { storeText(field, combo->itemText(entry)); });
}

void FieldBindings::bind(QLabel *label, const QString &field)
{
    add(label, field, [this, label, field](const Variant &value) { label->setText(formatted(field, value)); });
}

void FieldBindings::bind(EditButton *box, const QString &field)
{
    add(box, field, [box](const Variant &value) { box->lineEdit()->setText(value.toText()); });
}

bool FieldBindings::fits(const QString &field, const QString &text) const
{
    const int size = fieldSize(field);
    // A size of 0 or less sets no limit; with size 5, a text counted as 6 characters does not fit.
    return size <= 0 || Characters::count(text) <= size;
}

void FieldBindings::refresh(const QWidget *control) const
{
    for (const Binding &binding : m_bindings)
        if (binding.control == control)
            show(binding);
}

void FieldBindings::add(QWidget *control, const QString &field, std::function<void(const Variant &)> show)
{
    m_bindings.append({control, field, std::move(show)});
    this->show(m_bindings.constLast());
}

void FieldBindings::showAll() const
{
    for (const Binding &binding : m_bindings)
        show(binding);
}

void FieldBindings::showField(const QString &field) const
{
    for (const Binding &binding : m_bindings)
        if (binding.field.compare(field, Qt::CaseInsensitive) == 0)
            show(binding);
}

void FieldBindings::show(const Binding &binding) const
{
    // A destroyed control leaves a null QPointer; its binding stays in the list and is skipped.
    if (binding.control)
        binding.show(currentValue(binding.field));
}

Variant FieldBindings::currentValue(const QString &field) const
{
    // With no current record (closed, or past the last one, and not editing) or no such field,
    // controls show null.
    const bool hasRecord = m_data.isEditing() || (m_data.isOpen() && !m_data.eof());
    if (!hasRecord || !m_data.hasField(field))
        return Variant::null();
    return m_data.fieldValue(field);
}

int FieldBindings::fieldSize(const QString &field) const
{
    const int index = m_data.indexOf(field);
    // Only a String field's size counts; an unknown field (index -1) or any other type gives 0,
    // which fits() treats as unlimited.
    return index >= 0 && m_data.fieldDef(index).type == FieldType::String ? m_data.fieldDef(index).size : 0;
}

QString FieldBindings::formatted(const QString &field, const Variant &value) const
{
    const int index = m_data.indexOf(field);
    return index < 0 ? value.toText() : ListGridModel::displayText(value, m_data.fieldDef(index).type);
}

void FieldBindings::store(const QString &field, const Variant &value)
{
    guarded([&] {
        // With no record to edit, the value is dropped.
        if (!m_data.isEditing()) {
            if (!m_data.isOpen() || m_data.eof())
                return;
            m_data.edit();
        }
        m_data.setValue(field, value);
    });
}

void FieldBindings::storeText(const QString &field, const QString &text)
{
    if (fits(field, text))
        store(field, text);
}
