#include "loans/frmTotalLimit.h"

#include "forms/QtEntryGrid.h"
#include "core/Language.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "loans/LoanGrids.h"
#include "platform/db/Database.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmTotalLimit");
const QString kTitle = QStringLiteral("Member's Total Loan Limit");

} // namespace

frmTotalLimit::frmTotalLimit(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kScreen, kTitle, {{.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 3}});
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setFont(session.Language == QLatin1String("Gujarati") ? GujaratiDisplayFont(session, 12)
                                                                    : QFont(QStringLiteral("Verdana")));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Mno"), QStringLiteral("Name"), QStringLiteral("Total Limit")});
    const int twips[] = {1155, 3495, 1350};
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->horizontalHeader()->setFont(QFont(QStringLiteral("Verdana"), 10));
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    m_grid->setMinimumSize(500, 400);
    // A member's limit is 0 or more.
    typeAmountsInPlace(session, m_grid, {2}, this, TypedSign::NoSign);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { limitEdited(item); });
    LoadMemberLimits();
}

frmTotalLimit::~frmTotalLimit() = default;

// Every member of the register, and one empty row.
void frmTotalLimit::LoadMemberLimits()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        const QList<MemberLimitLine> lines = MemberLimits(m_session.db());
        m_filling = true;
        m_grid->clearContents();
        m_grid->setRowCount(int(lines.size()) + 1);
        auto cell = [&](int r, int c, const QString& text, bool editable) {
            auto* item = new QTableWidgetItem(text);
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        };
        for (int r = 0; r < lines.size(); ++r) {
            cell(r, 0, lines[r].mno, false);
            cell(r, 1, lines[r].name, false);
            cell(r, 2, lines[r].limit.isNull() ? QString() : numberText(lines[r].limit.toDouble()), true);
        }
        for (int c = 0; c < 3; ++c)
            cell(int(lines.size()), c, QString(), false);
    });
    m_filling = false;
}

// A limit typed into the list is written at once; one that is not an amount
// is refused and the member's limit shown again.
void frmTotalLimit::limitEdited(QTableWidgetItem* item)
{
    if (m_filling || !item || item->column() != 2)
        return;
    const QTableWidgetItem* member = m_grid->item(item->row(), 0);
    if (!member || member->text().trimmed().isEmpty())
        return;
    double limit = 0;
    const bool written = screens::runCommand(m_session, kScreen, QStringLiteral("VSFlexGrid1_AfterEdit"),
                                             [&] { limit = SetMemberLimit(m_session, member->text(), item->text()); });
    m_filling = true;
    if (written) {
        item->setText(numberText(limit));
    } else {
        const QVariant now = m_session.db().scalar(QStringLiteral("SELECT TotLoanLimit FROM MMMember WHERE Mno = ?"),
                                                   {member->text().trimmed()});
        item->setText(now.isNull() ? QString() : numberText(now.toDouble()));
    }
    m_filling = false;
}

QWidget* openfrmTotalLimit(Session& session, QWidget* parent)
{
    return new frmTotalLimit(session, parent);
}

} // namespace kovira
