#include "registers/layouts/frmPolicySet.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "masters/frmAc_Group.h"
#include "registers/TransactionTypes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPolicySet");
constexpr int kLaidOutRows = 50;
constexpr int kRowHeight = 450 / 15;

} // namespace

frmPolicySet::frmPolicySet(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Policy Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    m_grid = new QTableWidget(kLaidOutRows, 2, this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setColumnWidth(0, 3000 / 15);
    m_grid->setColumnHidden(1, true);
    m_grid->setFixedWidth(3000 / 15 + 24);

    m_picture = new QMdiArea(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));

    auto* notice = new QFrame(this);
    notice->setObjectName(QStringLiteral("Picture2"));
    auto* noticeLayout = new QVBoxLayout(notice);
    auto* label = new QLabel(QStringLiteral("NEW VERSION UNDER CONSTRUCTION"), notice);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    noticeLayout->addWidget(label);

    auto* right = new QVBoxLayout;
    right->addWidget(notice);
    right->addWidget(m_picture, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(right, 1);

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { openGroupMaster(); });
    ApplyLanguage(session, *this);
    LoadTransactionTypes();
}

void frmPolicySet::LoadTransactionTypes()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        const QList<TransactionType> types = kovira::LoadTransactionTypes(m_session.db());
        // No types: the list keeps its empty rows as laid out.
        if (types.isEmpty())
            return;
        m_grid->setRowCount(int(types.size()) + 1);
        for (int r = 0; r < types.size(); ++r) {
            m_grid->setItem(r, 0, new QTableWidgetItem(types[r].name));
            m_grid->setItem(r, 1, new QTableWidgetItem(types[r].policyCode));
            m_grid->setRowHeight(r, kRowHeight);
        }
    });
}

void frmPolicySet::openGroupMaster()
{
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1"), [&] {
        if (!mayOpenScreen(this, QStringLiteral("frmAc_Group")))
            return;
        QWidget* groups = openfrmAc_Group(m_session, nullptr);
        QMdiSubWindow* sub = m_picture->addSubWindow(groups);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    });
}

QWidget* openfrmPolicySet(Session& session, QWidget* parent)
{
    return new frmPolicySet(session, parent);
}

} // namespace kovira
