/*
 * Implements the checks declared in the header. The required-field check reads a named Qt property
 * of its control, the custom check runs a given function, and the owning list hands back a
 * control's first check in the order the checks were added.
 */
#include "validators.h"

#include "core/error.h"

#include <QVariant>

Validator::Validator(QWidget *control, const QString &errorMessage)
    : m_control(control), m_errorMessage(errorMessage)
{
}

RequiredFieldValidator::RequiredFieldValidator(QWidget *control, const QString &errorMessage, const char *property)
    : Validator(control, errorMessage), m_property(property)
{
    // The property is checked once, here. A wrong name would otherwise give every validate() an
    // invalid QVariant, whose empty text always fails.
    if (control->metaObject()->indexOfProperty(property) < 0)
        throw Error(QStringLiteral("%1 has no property \"%2\" to validate")
                        .arg(QLatin1String(control->metaObject()->className()), QLatin1String(property)));
}

bool RequiredFieldValidator::validate() const
{
    // A control that has been deleted leaves the QPointer null and fails the check. Text made of
    // spaces alone is not empty, so it passes.
    return control() && !control()->property(m_property.constData()).toString().isEmpty();
}

CustomValidator::CustomValidator(QWidget *control, const QString &errorMessage, std::function<bool()> check)
    : Validator(control, errorMessage), m_check(std::move(check))
{
}

Validator &Validators::add(std::unique_ptr<Validator> validator)
{
    m_items.push_back(std::move(validator));
    // Each element is a unique_ptr, so the returned reference stays good when later adds grow the
    // vector.
    return *m_items.back();
}

Validator *Validators::firstFor(const QWidget *control) const
{
    for (const auto &validator : m_items)
        if (validator->control() == control)
            return validator.get();
    return nullptr;
}
