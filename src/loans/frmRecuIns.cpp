#include "loans/frmRecuIns.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "loans/RecurringInstalments.h"
#include "printing/VoucherRecord.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRecuIns");
const QString kTitle = QStringLiteral("Recurring Recovery");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
enum Column { Group = 0, Num = 1, Name = 2, Amt = 3, Opened = 4, Balance = 5, Maturity = 6, Columns = 7 };

QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

frmRecuIns::frmRecuIns(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran.Date", .label = "lblTranDate"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = Columns},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Num"), QStringLiteral("Name"), QStringLiteral("Amt"),
                                       QStringLiteral("Date"), QStringLiteral("Balance"), QStringLiteral("Matu Date")});
    m_grid->setColumnHidden(Group, true);
    m_grid->setFont(QFont(QStringLiteral("Verdana")));
    m_grid->setMinimumWidth(640);
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(kDateFormat));
    m_form->widget(QStringLiteral("dtpTranDate"))->installEventFilter(this);
    typeAmountsInPlace(session, m_grid, {Amt}, this, TypedSign::NoSign);
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (!m_filling && column == Amt)
            showTotal();
    });
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
}

frmRecuIns::~frmRecuIns()
{
    if (QWidget* d = m_form->widget(QStringLiteral("dtpTranDate")))
        d->removeEventFilter(this);
    m_grid->disconnect(this);
}

void frmRecuIns::load()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        const QDate on = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate"))).value_or(QDate());
        const QList<RecurringAccount> accounts = RecurringAccounts(m_session);
        m_filling = true;
        m_grid->clearContents();
        m_accounts = int(accounts.size());
        m_grid->setRowCount(m_accounts + 1);
        for (int i = 0; i < m_accounts; ++i) {
            const RecurringAccount& a = accounts[i];
            const QString cells[] = {QStringLiteral(" "), a.num, a.name, numberText(a.monthlyAmt),
                                     a.opened.toString(kDateFormat), numberText(a.balance), a.maturity.toString(kDateFormat)};
            const bool matured = on.isValid() && a.maturity.isValid() && a.maturity < on;
            for (int c = 0; c < Columns; ++c) {
                QTableWidgetItem* item = c == Amt ? new QTableWidgetItem(cells[c]) : readOnly(cells[c]);
                if (matured)
                    item->setForeground(Qt::red);
                m_grid->setItem(i, c, item);
            }
        }
        for (int c = 0; c < Columns; ++c)
            m_grid->setItem(m_accounts, c, readOnly(QString()));
        m_grid->item(m_accounts, Name)->setText(QStringLiteral("Total"));
        m_filling = false;
        showTotal();
    });
}

void frmRecuIns::showTotal()
{
    double total = 0;
    for (int i = 0; i < m_accounts; ++i)
        total += cellAmount(m_grid->item(i, Amt) ? m_grid->item(i, Amt)->text() : QString());
    m_filling = true;
    if (QTableWidgetItem* t = m_grid->item(m_accounts, Amt))
        t->setText(numberText(roundPaise(total)));
    m_filling = false;
}

void frmRecuIns::cmdSave_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Save"), [&] {
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you SURE to Create Entry ?"),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        const QDate on = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate"))).value_or(QDate());
        QList<RecurringLine> lines;
        for (int i = 0; i < m_accounts; ++i)
            lines.append({m_grid->item(i, Num)->text(), m_grid->item(i, Amt)->text()});
        PostRecurringInstalments(m_session, on, lines);
        // Posted: the amounts are cleared, so a second Save posts nothing again.
        m_filling = true;
        for (int i = 0; i < m_accounts; ++i)
            m_grid->item(i, Amt)->setText(QString());
        m_filling = false;
        showTotal();
    });
}

bool frmRecuIns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched->objectName() == QLatin1String("dtpTranDate"))
        load();
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmRecuIns(Session& session, QWidget* parent)
{
    return new frmRecuIns(session, parent);
}

} // namespace kovira
