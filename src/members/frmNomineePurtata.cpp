#include "members/frmNomineePurtata.h"
#include "forms/QtFormControls.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"
#include "members/MemberRegisters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

using namespace gridcells;

namespace {

const QString kScreen = QStringLiteral("frmNomineePurtata");
const QString kCaption = QStringLiteral("Member wise Nominee Status");
// The list stands over empty rows until it is loaded (49 under the headings).
constexpr int kEmptyRows = 49;

} // namespace

frmNomineePurtata::frmNomineePurtata(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QHBoxLayout(this);
    m_grid = new QTableWidget(kEmptyRows, 3, this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Member No"), QStringLiteral("Name"),
                                       QStringLiteral("Total Nomination")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->setFont(QFont(QStringLiteral("Verdana"), 9.75));
    m_grid->setMinimumSize(twipsToPixels(6885), twipsToPixels(5940));
    const int twips[] = {1050, 4005, 1380};
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, twipsToPixels(twips[c]));
    QHeaderView* heading = m_grid->horizontalHeader();
    heading->setFont(QFont(QStringLiteral("Verdana"), 10));
    heading->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    heading->setDefaultAlignment(Qt::AlignCenter);
    heading->setFixedHeight(twipsToPixels(650));
    KeepHeadingsWhole(m_grid);
    sortByHeadingClick(m_grid, [this] { return m_loaded; });
    layout->addWidget(m_grid, 1);
    m_form = std::make_unique<QtForm>(session, this,
                                      QList<ControlSpec>{
                                          {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
                                          {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
                                      },
                                      ButtonBar::Right);
    layout->addWidget(m_form->widget(), 0, Qt::AlignTop);

    m_form->onClick(QStringLiteral("cmdLoad"), [this] { cmdLoad_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
    onEscape(this, [this] { screens::closeScreen(this); });
}

frmNomineePurtata::~frmNomineePurtata()
{
    screens::disconnectChildren(this);
}

void frmNomineePurtata::cmdLoad_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdLoad"), [&] {
        const QList<NomineeCountLine> members = NomineeCounts(m_session.db());
        m_grid->setRowCount(0);
        // One empty row below the list; the empty rows of the screen when
        // there is no member.
        m_grid->setRowCount(members.isEmpty() ? kEmptyRows : int(members.size()) + 1);
        for (int r = 0; r < members.size(); ++r) {
            setCell(m_grid, r, 0, members[r].mno);
            setCell(m_grid, r, 1, members[r].name);
            setCell(m_grid, r, 2, QString::number(members[r].nominees));
        }
        m_loaded = int(members.size());
        // A new list stands in member order whatever order a heading had set.
        m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    });
}

QWidget* openfrmNomineePurtata(Session& session, QWidget* parent)
{
    return new frmNomineePurtata(session, parent);
}

} // namespace kovira
