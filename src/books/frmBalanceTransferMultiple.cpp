#include "books/frmBalanceTransferMultiple.h"

#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

int px(int twips)
{
    return twips / 15;
}

} // namespace

frmBalanceTransferMultiple::frmBalanceTransferMultiple(Session& session, QWidget* parent) : QWidget(parent)
{
    m_form = screenForm(
        session, this, QStringLiteral("frmBalanceTransferMultiple"), QStringLiteral("Multi Entry - Balance Transfer"),
        {
            {.name = "cboDebitFrom", .kind = FieldKind::Combo, .caption = "Debit From", .label = "lblDebitFrom"},
            {.name = "cboCreditTo", .kind = FieldKind::Combo, .caption = "Credit To", .label = "lblCreditTo",
             .sameRow = true},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblDate"},
            {.name = "txtUpBalance", .kind = FieldKind::Amount, .caption = "Balance", .width = 15, .tag = "3",
             .label = "lblUpBalance", .sameRow = true},
            {.name = "txtDebitFromNarration", .kind = FieldKind::Text, .caption = "Debit From Narration",
             .width = 250, .label = "lblDebitFromNarration"},
            {.name = "txtCreditToNarration", .kind = FieldKind::Text, .caption = "Credit To Narration", .width = 250,
             .label = "lblCreditToNarration", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdTransfer", .kind = FieldKind::Button, .caption = "Transfer"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    const QStringList kinds{"Daily Deposit", "Monthly Deposit",   "Share",           "Loans",
                            "Comp.Saving",   "Saving",            "Fix Deposit",     "Other Misc.Saving",
                            "Dividend Saving", "Other General Balance"};
    for (const char* name : {"cboDebitFrom", "cboCreditTo"}) {
        auto* c = m_form->get<QComboBox>(QString::fromLatin1(name));
        c->addItems(kinds);
        c->setCurrentIndex(-1);
    }
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});

    // Two heading rows: "Debit From" and "Credit To" over an account and a
    // balance each, "Transfer Amt" and "Name" over both rows.
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->setWordWrap(true);
    m_grid->setRowCount(2);
    const QStringList top{"Debit From", "Debit From", "Credit To", "Credit To", "Transfer Amt", "Name"};
    const QStringList second{"A/c No", "Balance", "A/c No", "Balance", "Transfer Amt", "Name"};
    QFont bold = m_grid->font();
    bold.setBold(true);
    for (int c = 0; c < 6; ++c) {
        m_grid->setColumnWidth(c, px(c == 5 ? 2880 : 1050));
        for (int r = 0; r < 2; ++r) {
            auto* item = new QTableWidgetItem((r == 0 ? top : second).at(c));
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(bold);
            item->setForeground(QColor(0, 0, 255));
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->setSpan(0, 0, 1, 2);
    m_grid->setSpan(0, 2, 1, 2);
    m_grid->setSpan(0, 4, 2, 1);
    m_grid->setSpan(0, 5, 2, 1);
    m_grid->setMinimumSize(px(8200), px(3600));

    auto* exit = m_form->get<QPushButton>(QStringLiteral("cmdExit"));
    connect(exit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
}

frmBalanceTransferMultiple::~frmBalanceTransferMultiple() = default;

QWidget* openfrmBalanceTransferMultiple(Session& session, QWidget* parent)
{
    return new frmBalanceTransferMultiple(session, parent);
}

} // namespace kovira
