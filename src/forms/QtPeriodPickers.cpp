#include "forms/QtPeriodPickers.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtDateBoxes.h"

#include <QGridLayout>
#include <QLabel>

namespace kovira {

namespace {

QDateEdit* datePicker(const char* name, QWidget* parent)
{
    auto* d = new DatePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

} // namespace

PeriodPickers addPeriodPickers(const Session& session, QWidget* frame)
{
    auto* grid = qobject_cast<QGridLayout*>(frame->layout());
    auto* fromLabel = new QLabel(QStringLiteral("From"), frame);
    fromLabel->setObjectName(QStringLiteral("lblFrm_Dt"));
    auto* toLabel = new QLabel(QStringLiteral("To"), frame);
    toLabel->setObjectName(QStringLiteral("lblUpToDt"));
    PeriodPickers p{datePicker("dtpFrom", frame), datePicker("dtpTo", frame)};
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(p.from, 0, 1);
    grid->addWidget(toLabel, 0, 2);
    grid->addWidget(p.to, 0, 3);
    p.from->setDate(session.FinYearStart.isValid() ? session.FinYearStart : session.workingDay());
    p.to->setDate(session.workingDay());
    return p;
}

bool periodTypedWhole(Session& session, const PeriodPickers& period, const QString& title)
{
    for (const auto& [picker, caption] :
         {std::pair{period.from, QStringLiteral("From")}, std::pair{period.to, QStringLiteral("To")}})
        if (const auto* typed = dynamic_cast<const DatePicker*>(picker))
            if (const QString why = typed->refusal(caption); !why.isEmpty()) {
                Notice(session, title, why);
                picker->setFocus();
                return false;
            }
    return true;
}

bool periodInOrder(Session& session, const PeriodPickers& period, const QString& title)
{
    return periodTypedWhole(session, period, title)
           && periodInOrder(session, period.from->date(), period.to->date(), title);
}

bool periodInOrder(Session& session, const QDate& from, const QDate& to, const QString& title)
{
    if (from <= to)
        return true;
    Notice(session, title,
           QStringLiteral("The From date is after the To date: choose a period that starts on or before its last "
                          "day."));
    return false;
}

} // namespace kovira
