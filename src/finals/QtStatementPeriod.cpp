#include "finals/QtStatementPeriod.h"

#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"

#include <QWidget>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

bool afterWorkingDate(const Session& session, const QDate& d)
{
    return session.WorkingDate.isValid() && d > session.WorkingDate;
}

} // namespace

bool readStatementPeriod(Session& session, QtForm& form, const QString& title, QDate& from, QDate& to)
{
    for (const char* name : {"dtpFrom", "dtpTo"}) {
        const QString picker = QString::fromLatin1(name);
        const auto d = parseTypedDate(form.text(picker));
        if (!d || !d->isValid()) {
            form.widget(picker)->setFocus();
            Notice(session, title, QStringLiteral("Enter the date as dd/mm/yyyy."));
            return false;
        }
        if (afterWorkingDate(session, *d)) {
            form.widget(picker)->setFocus();
            ShowMessage(session, 43, MsgOk, QString(), MsgCrit);
            return false;
        }
        (name[3] == 'F' ? from : to) = *d;
    }
    if (from > to) {
        form.widget(QStringLiteral("dtpFrom"))->setFocus();
        Notice(session, title,
               QStringLiteral("The From date %1 is after the UpTo date %2.").arg(from.toString(kDate), to.toString(kDate)));
        return false;
    }
    return true;
}

void checkPickerLeft(Session& session, QtForm& form, const QString& picker, bool& busy)
{
    if (busy)
        return;
    const auto d = parseTypedDate(form.text(picker));
    if (!d || !d->isValid() || !afterWorkingDate(session, *d))
        return;
    busy = true;
    ShowMessage(session, 43, MsgOk, QString(), MsgCrit);
    form.widget(picker)->setFocus();
    busy = false;
}

} // namespace kovira
