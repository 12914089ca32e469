#include "members/frmSetIDInstAmt.h"

#include "forms/QtEntryGrid.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"
#include "members/MemberRegisters.h"
#include "platform/db/Database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

using namespace gridcells;

namespace {

const QString kScreen = QStringLiteral("frmSetIDInstAmt");
const QString kCaption = QStringLiteral("Set Office ID and Installment Amount");
constexpr int kInstalment = 4;

QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& headings, const QList<int>& twips)
{
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < twips.size(); ++c)
        grid->setColumnWidth(c, twipsToPixels(twips[c]));
    return grid;
}

} // namespace

frmSetIDInstAmt::frmSetIDInstAmt(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    m_members = makeGrid(this, "VSFlexGrid1", {"Mno", "Name", "ID 1", "ID 2", "Inst.Amt"}, {1035, 3360, 705, 705, 1110});
    m_offices = makeGrid(this, "VSFlexGrid2", {"ID", "Name"}, {705, 3135});
    m_members->setMinimumSize(480, 420);
    m_offices->setMinimumSize(280, 420);
    m_offices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grids->addWidget(m_members, 2);
    grids->addWidget(m_offices, 1);
    layout->addLayout(grids);
    m_form = std::make_unique<QtForm>(
        session, this, QList<ControlSpec>{{.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"}});
    layout->addWidget(m_form->widget(), 0, Qt::AlignHCenter);

    SetupGrids();
    load();

    typeAmountsInPlace(session, m_members, {kInstalment}, this, TypedSign::NoSign);
    connect(m_members, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { instalmentEdited(item); });
    connect(m_offices, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { officeChosen(row); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { screens::closeScreen(this); });
}

frmSetIDInstAmt::~frmSetIDInstAmt()
{
    screens::disconnectChildren(this);
}

void frmSetIDInstAmt::SetupGrids()
{
    for (QTableWidget* grid : {m_members, m_offices}) {
        if (m_session.Language == QLatin1String("Gujarati"))
            grid->setFont(GujaratiDisplayFont(m_session, 12));
        QHeaderView* heading = grid->horizontalHeader();
        heading->setFont(QFont(QStringLiteral("Arial"), 10));
        heading->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
        heading->setDefaultAlignment(Qt::AlignCenter);
        heading->setFixedHeight(twipsToPixels(425));
    }
    // The members sort by a click on a heading; the offices do not.
    sortByHeadingClick(m_members, [this] { return m_members->rowCount() - 2; });
}

// Every member and every office, with two empty rows below each list.
void frmSetIDInstAmt::load()
{
    guarded(m_session, kScreen, QStringLiteral("Form_Load"), [&] {
        const QList<OfficeLine> offices = OfficeList(m_session.db());
        m_offices->setRowCount(int(offices.size()) + 2);
        for (int r = 0; r < offices.size(); ++r) {
            setCell(m_offices, r, 0, offices[r].officeId);
            setCell(m_offices, r, 1, offices[r].name);
        }
        const QList<MemberOfficeLine> members = MemberOffices(m_session.db());
        m_filling = true;
        m_members->setRowCount(int(members.size()) + 2);
        for (int r = 0; r < m_members->rowCount(); ++r) {
            const MemberOfficeLine m = r < members.size() ? members[r] : MemberOfficeLine{};
            setCell(m_members, r, 0, m.mno);
            setCell(m_members, r, 1, m.name);
            setCell(m_members, r, 2, m.oid1);
            setCell(m_members, r, 3, m.oid2);
            setCell(m_members, r, kInstalment, m.instalment, !m.mno.isEmpty());
            m_members->item(r, kInstalment)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        m_filling = false;
    });
    m_filling = false;
}

// An instalment typed for a member is written at once; one that is not an
// amount is refused and the member's amount shown again.
void frmSetIDInstAmt::instalmentEdited(QTableWidgetItem* item)
{
    if (m_filling || !item || item->column() != kInstalment)
        return;
    const QString mno = cell(m_members, item->row(), 0).trimmed();
    if (mno.isEmpty())
        return;
    double amount = 0;
    const bool written = screens::runCommand(m_session, kScreen, QStringLiteral("VSFlexGrid1_AfterEdit"),
                                             [&] { amount = SetMemberInstalment(m_session, mno, item->text()); });
    m_filling = true;
    if (written) {
        item->setText(numberText(amount));
    } else {
        const QVariant now = m_session.db().scalar(QStringLiteral("SELECT Loan FROM MMMember WHERE Mno = ?"), {mno});
        item->setText(now.isNull() ? QString() : numberText(now.toDouble()));
    }
    m_filling = false;
}

void frmSetIDInstAmt::officeChosen(int officeRow)
{
    const int column = m_members->currentColumn();
    const int row = m_members->currentRow();
    if ((column != 2 && column != 3) || row < 0)
        return;
    const QString officeId = cell(m_offices, officeRow, 0).trimmed();
    const QString mno = cell(m_members, row, 0).trimmed();
    // An empty office row, or a row without a member, changes nothing.
    if (officeId.isEmpty() || mno.isEmpty())
        return;
    QString ids[2] = {cell(m_members, row, 2), cell(m_members, row, 3)};
    ids[column - 2] = officeId;
    const bool written = screens::runCommand(m_session, kScreen, QStringLiteral("VSFlexGrid2_DblClick"), [&] {
        SetMemberOffices(m_session.db(), mno, ids[0], ids[1]);
    });
    if (!written)
        return;
    m_filling = true;
    setCell(m_members, row, column, officeId);
    m_filling = false;
}

QWidget* openfrmSetIDInstAmt(Session& session, QWidget* parent)
{
    return new frmSetIDInstAmt(session, parent);
}

} // namespace kovira
