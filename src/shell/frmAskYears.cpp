#include "shell/frmAskYears.h"

#include "core/Session.h"
#include "shell/FinancialYear.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtDateBoxes.h"
#include "forms/QtScreenCalls.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kovira {

frmAskYears::frmAskYears(Session& session, const QDate& today, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmAskYears"));
    setWindowTitle(QStringLiteral("Year Selection"));
    const QDate day = today.isValid() ? today : QDate::currentDate();

    QLabel* lblYear = dialogLabel(this, "lblYear", QStringLiteral("Year"));
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    cboYear->setEditable(true);
    cboYear->setInsertPolicy(QComboBox::NoInsert);
    cboYear->addItems({"2004-2005", "2005-2006", "2006-2007", "2007-2008", "2008-2009", "2009-2010", "2010-2011"});
    cboYear->setEditText(financialYearOf(day));
    lblYear->setBuddy(cboYear);

    QLabel* lblTodaysDate = dialogLabel(this, "lblTodaysDate", QStringLiteral("Today' s Date"));
    dtpTranDate = new DatePicker(day, this);
    dtpTranDate->setObjectName(QStringLiteral("dtpTranDate"));
    lblTodaysDate->setBuddy(dtpTranDate);

    cmdOK = dialogButton(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = dialogButton(this, "cmdCancel", QStringLiteral("Cancel"));
    layOutDialog(this, {{lblYear, cboYear}, {lblTodaysDate, dtpTranDate}}, {cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmAskYears::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAskYears::cancel);
    onEscape(this, [this] { cancel(); });
}

void frmAskYears::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (isWindow()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect r = screen->availableGeometry();
            move(r.center() - rect().center());
        }
    }
}

void frmAskYears::ok()
{
    const QString text = cboYear->currentText();
    const std::optional<int> first = parseFinancialYear(text);
    if (!first) {
        screens::tell(m_session,
                    QStringLiteral("Please give the financial year as two years one after the other, such as 2010-2011."),
                    QStringLiteral("Year Selection"), MessageIcon::Warning);
        cboYear->setFocus();
        return;
    }
    // A day typed that its month does not have is refused, never taken as
    // the month's last day.
    if (const QString why = dtpTranDate->refusal(QStringLiteral("Today's date")); !why.isEmpty()) {
        screens::tell(m_session, why, QStringLiteral("Year Selection"), MessageIcon::Warning);
        dtpTranDate->setFocus();
        return;
    }
    // Every posting of the session falls on or before its working date, in
    // the year chosen: a working date outside that year is no day to work on.
    const QDate day = dtpTranDate->date();
    const QDate start(*first, 4, 1);
    const QDate end(*first + 1, 3, 31);
    if (day < start || day > end) {
        screens::tell(m_session,
                      QStringLiteral("Today's date %1 is not in the financial year %2, which runs from %3 to %4. "
                                     "Choose a date of that year, or the year of the date.")
                          .arg(day.toString(QStringLiteral("dd/MM/yyyy")), text.trimmed(),
                               start.toString(QStringLiteral("dd/MM/yyyy")), end.toString(QStringLiteral("dd/MM/yyyy"))),
                      QStringLiteral("Year Selection"), MessageIcon::Warning);
        dtpTranDate->setFocus();
        return;
    }
    m_session.setFinancialYear(*first);
    const clsINI ini(m_session.settingsPath(QStringLiteral("Lenguage.ini")), m_session.dialogs);
    m_session.DbName = ini.GetValue(QStringLiteral("DataString"), QStringLiteral("DataBaseName"));
    m_session.WorkingDate = day;
    m_accepted = true;
    emit yearChosen();
    screens::closeScreen(this);
}

void frmAskYears::cancel()
{
    m_accepted = false;
    screens::closeScreen(this);
}

} // namespace kovira
