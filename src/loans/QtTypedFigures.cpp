#include "loans/QtTypedFigures.h"

#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "platform/Errors.h"

#include <QWidget>

namespace kovira {

namespace {

double figureOrRefuse(Session& session, const QtForm& form, const QString& field, const QString& what,
                      const QString& title, bool amount)
{
    const QString text = form.text(field);
    const std::optional<double> v = amount ? parseTypedAmount(text) : parseTypedDecimal(text);
    if (!v) {
        screens::tell(session,
                      amount ? QStringLiteral("%1: \"%2\" %3").arg(what, text, typedAmountRefusal(text))
                             : QStringLiteral("\"%1\" is not a number (%2).").arg(text, what),
                      title, MessageIcon::Warning);
        if (QWidget* w = form.widget(field))
            w->setFocus();
        throw Refused(QStringLiteral("%1 is not a number").arg(field));
    }
    return *v;
}

} // namespace

double typedFigure(Session& session, const QtForm& form, const QString& field, const QString& what,
                   const QString& title)
{
    return figureOrRefuse(session, form, field, what, title, false);
}

double typedCharge(Session& session, const QtForm& form, const QString& field, const QString& what,
                   const QString& title)
{
    return figureOrRefuse(session, form, field, what, title, true);
}

} // namespace kovira
