#include "members/frmMemberList.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"
#include "members/MemberRegisters.h"
#include "printing/SocietyHeading.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace kovira {

using namespace gridcells;

namespace {

const QString kScreen = QStringLiteral("frmMemberList");
const QString kCaption = QStringLiteral("Member List");
constexpr int kFixedRows = 3;
constexpr int kMemberRowHeight = 625;
const QList<GridPrintColumn> kColumns = {{QStringLiteral("Mno"), 1155},
                                         {QStringLiteral("Name"), 3000},
                                         {QStringLiteral("Balance"), 1155},
                                         {QStringLiteral("Type"), 1050},
                                         {QStringLiteral("Sign"), 2505}};

} // namespace

frmMemberList::frmMemberList(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QHBoxLayout(this);
    m_grid = new QTableWidget(kFixedRows, int(kColumns.size()), this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    layout->addWidget(m_grid, 1);
    m_form = std::make_unique<QtForm>(
        session, this,
        QList<ControlSpec>{
            {.name = "lblDate", .kind = FieldKind::Label, .caption = "Closing Date"},
            {.name = "dtpDate", .kind = FieldKind::Date},
            {.name = "lblIDNo", .kind = FieldKind::Label, .caption = "ID No"},
            {.name = "txtIDNo", .kind = FieldKind::Text, .width = 3},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Right);
    layout->addWidget(m_form->widget());
    m_form->proposeWorkingDate({QStringLiteral("dtpDate")});

    const bool gujarati = m_session.Language == QLatin1String("Gujarati");
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setMinimumSize(616, 401);
    m_grid->setFont(gujarati ? GujaratiDisplayFont(m_session, 12) : QFont(QStringLiteral("Courier New"), 10));
    for (int c = 0; c < kColumns.size(); ++c)
        m_grid->setColumnWidth(c, twipsToPixels(kColumns[c].width));
    setRowText(m_grid, 0, societyName(m_session));
    styleHeadingRow(m_grid, 0,
                    {gujarati ? GujaratiDisplayFont(m_session, 16) : QFont(QStringLiteral("Arial"), 14), Qt::black,
                     625});
    setRowText(m_grid, 1, title(QString()));
    styleHeadingRow(m_grid, 1,
                    {gujarati ? GujaratiDisplayFont(m_session, 10) : QFont(QStringLiteral("Arial"), 10), Qt::black,
                     425});
    for (int c = 0; c < kColumns.size(); ++c)
        setCell(m_grid, 2, c, kColumns[c].heading);
    styleHeadingRow(m_grid, 2, {QFont(QStringLiteral("Arial"), 10), Qt::black, 425});
    m_grid->installEventFilter(this);

    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
    onEscape(this, [this] { screens::closeScreen(this); });
}

frmMemberList::~frmMemberList()
{
    screens::disconnectChildren(this);
}

QString frmMemberList::title(const QString& officeId) const
{
    if (m_session.Language == QLatin1String("English"))
        return officeId.isEmpty() ? QStringLiteral("Member List") : QStringLiteral("Member List for ID ") + officeId;
    const QString list = QStringLiteral("SbaSd LI\u0153t");
    return officeId.isEmpty() ? list : list + QStringLiteral(" \u00C9\u00C4 ") + officeId;
}

// Delete on the grid (a cell being edited takes its own keys) hides the
// member row from the screen and the printout.
bool frmMemberList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (m_grid->currentRow() >= kFixedRows)
            m_grid->setRowHidden(m_grid->currentRow(), true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMemberList::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow"), [&] {
        const QDate asOn = screens::typedDate(m_session, *m_form, QStringLiteral("dtpDate"), kCaption);
        const QString officeId = m_form->text(QStringLiteral("txtIDNo"));
        const QList<OfficeMemberLine> members = OpenMembersByOffice(m_session.db(), asOn, officeId);
        setRowText(m_grid, 1, title(officeId));
        m_grid->setRowCount(kFixedRows);
        // Two empty rows stand below the list.
        m_grid->setRowCount(kFixedRows + int(members.size()) + 2);
        for (int k = 0; k < members.size(); ++k) {
            const int r = kFixedRows + k;
            setCell(m_grid, r, 0, members[k].mno, true);
            setCell(m_grid, r, 1, members[k].name, true);
            setCell(m_grid, r, 2, numberText(members[k].balance), true);
            m_grid->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setCell(m_grid, r, 3, QString(), true);
            setCell(m_grid, r, 4, QString(), true);
            m_grid->setRowHeight(r, twipsToPixels(kMemberRowHeight));
        }
        for (int r = kFixedRows; r < m_grid->rowCount(); ++r)
            m_grid->setRowHidden(r, false);
    });
}

void frmMemberList::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        GridPrintPage page;
        page.margin = 720;
        page.titles << cell(m_grid, 0, 0) << cell(m_grid, 1, 0);
        m_session.dlg().printReport(
            gridDocument(kColumns, printedRows(m_grid, kFixedRows, int(kColumns.size())), page));
    });
}

QWidget* openfrmMemberList(Session& session, QWidget* parent)
{
    return new frmMemberList(session, parent);
}

} // namespace kovira
