#include "interest/frmDividandForm.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "forms/QtFormControls.h"
#include "interest/Dividend.h"
#include "interest/DividendRegister.h"
#include "ledger/AccountLookups.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDividandForm");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmDividandForm::frmDividandForm(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Dividand Register"),
        {
            {.name = "cboYears", .kind = FieldKind::Combo, .caption = "Dividand Year", .label = "lblDiv_Year"},
            {.name = "txtOid1", .kind = FieldKind::Text, .caption = "Office ID", .width = 3, .tag = "1",
             .label = "lblID", .sameRow = true},
            {.name = "lblName", .kind = FieldKind::Display, .width = 40, .tag = "1", .sameRow = true},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 7, .tag = "1"},
            {.name = "Frame1", .kind = FieldKind::Frame, .caption = "Transfer", .width = 1},
            {.name = "cboType", .kind = FieldKind::Combo, .caption = "Transfer to", .label = "lblType", .in = "Frame1"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType",
             .in = "Frame1"},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblTranDate", .in = "Frame1"},
            {.name = "txtTotalAmt", .kind = FieldKind::Display, .caption = "Amount", .label = "lblTotalAmt",
             .in = "Frame1"},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150,
             .label = "lblNarration", .in = "Frame1"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK", .in = "Frame1"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel", .in = "Frame1"},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdTransfer", .kind = FieldKind::Button, .caption = "Transfer"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdRemove", .kind = FieldKind::Button, .caption = "Remove"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));

    guarded(session, kScreen, QStringLiteral("Load"), [&] {
        auto* years = m_form->get<QComboBox>(QStringLiteral("cboYears"));
        SayWhereListIsFilled(years, MasterList::DividendYears);
        years->addItems(dividendYears(session.db()));
        years->setCurrentIndex(-1);
        auto* loans = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(loans, MasterList::LoanTypes);
        for (const QSqlRecord& r : session.db().records(QStringLiteral("SELECT Name FROM Lo_Multi ORDER BY Code")))
            loans->addItem(r.value(0).toString().trimmed());
        loans->setCurrentIndex(-1);
    });
    auto* kind = m_form->get<QComboBox>(QStringLiteral("cboType"));
    kind->addItems(dividendTransferKinds());
    kind->setCurrentIndex(-1);
    ApplyLanguage(session, *this);
    FormatRegisterGrid();
    LoadRegisterGrid();
    const QFont arial(QStringLiteral("Arial"), 10);
    kind->setFont(arial);
    m_form->widget(QStringLiteral("cboLoanType"))->setFont(arial);
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(kDate));

    connect(kind, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const bool loan = text == DividendTransferKind::Loan;
        m_form->widget(QStringLiteral("cboLoanType"))->setVisible(loan);
        m_form->widget(QStringLiteral("lblLoanType"))->setVisible(loan);
    });
    connect(m_form->get<QLineEdit>(QStringLiteral("txtOid1")), &QLineEdit::editingFinished, this,
            [this] { showOfficeName(); });
    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdShow"), &QPushButton::clicked, this, [this] { LoadRegisterGrid(); });
    connect(button("cmdPrint"), &QPushButton::clicked, this, [this] { printRegister(); });
    connect(button("cmdRemove"), &QPushButton::clicked, this, [this] { removeUnsettled(); });
    connect(button("cmdTransfer"), &QPushButton::clicked, this, [this] { showTransferPanel(true); });
    connect(button("cmdOK"), &QPushButton::clicked, this, [this] { runTransfer(); });
    connect(button("cmdCancel"), &QPushButton::clicked, this, [this] { showTransferPanel(false); });
    connect(button("cmdExit"), &QPushButton::clicked, this, [this] { close(); });
    showTransferPanel(false);
}

frmDividandForm::~frmDividandForm() = default;

void frmDividandForm::FormatRegisterGrid()
{
    const QList<int> twips{850, 2600, 1440, 1440, 950, 2600, 1440};
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels(
        {"Mno", "Name", "Share Amt", "Product", "Dividend", "Dividend A/c", "Paid Date"});
    for (int c = 0; c < twips.size(); ++c)
        m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_grid->horizontalHeader()->setFont(QFont(QStringLiteral("Arial"), 8));
}

void frmDividandForm::LoadRegisterGrid()
{
    guarded(m_session, kScreen, QStringLiteral("Show"), [&] {
        m_loadedYear = m_form->text(QStringLiteral("cboYears")).trimmed();
        m_loadedOffice = m_form->text(QStringLiteral("txtOid1")).trimmed();
        const QList<QStringList> cells =
            dividendRegisterGrid(dividendRegisterRows(m_session, m_loadedYear, m_loadedOffice));
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(cells.size()));
        for (int r = 0; r < cells.size(); ++r)
            for (int c = 0; c < cells[r].size(); ++c) {
                auto* item = new QTableWidgetItem(cells[r][c]);
                if (c >= 2 && c <= 4)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_grid->setItem(r, c, item);
            }
        if (cells.size() >= 3)
            m_grid->setCurrentCell(int(cells.size()) - 2, 4);
    });
}

void frmDividandForm::printRegister()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        const ReportDocument doc =
            dividendRegisterDocument(m_session, m_form->text(QStringLiteral("cboYears")).trimmed(),
                                     m_form->text(QStringLiteral("txtOid1")).trimmed(),
                                     m_form->text(QStringLiteral("lblName")));
        m_session.dlg().previewReport(doc);
    });
}

void frmDividandForm::removeUnsettled()
{
    guarded(m_session, kScreen, QStringLiteral("Remove"), [&] {
        const QString year = m_form->text(QStringLiteral("cboYears")).trimmed();
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Remove ?"),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        removeUnsettledDividends(m_session.db(), year);
        LoadRegisterGrid();
    });
}

void frmDividandForm::showOfficeName()
{
    guarded(m_session, kScreen, QStringLiteral("Office"), [&] {
        const QString office = m_form->text(QStringLiteral("txtOid1")).trimmed();
        if (office.isEmpty())
            return;
        const QList<QSqlRecord> r = m_session.db().records(
            QStringLiteral("SELECT Name FROM MMFirmms WHERE OfficeID = ?"), {office});
        if (!r.isEmpty())
            m_form->setText(QStringLiteral("lblName"), r.first().value(0).toString().trimmed());
    });
}

void frmDividandForm::showTransferPanel(bool on)
{
    m_form->widget(QStringLiteral("Frame1"))->setVisible(on);
    if (on) {
        const bool loan = m_form->text(QStringLiteral("cboType")) == DividendTransferKind::Loan;
        m_form->widget(QStringLiteral("cboLoanType"))->setVisible(loan);
        m_form->widget(QStringLiteral("lblLoanType"))->setVisible(loan);
        m_form->widget(QStringLiteral("cboType"))->setFocus();
        fitScreenToContent(this);
    }
}

void frmDividandForm::runTransfer()
{
    const bool ran = guarded(m_session, kScreen, QStringLiteral("Transfer"), [&] {
        DividendTransfer t;
        // The saving kinds credit the rows the register holds: its year and office.
        t.year = m_loadedYear.isEmpty() ? m_form->text(QStringLiteral("cboYears")).trimmed() : m_loadedYear;
        t.office = m_loadedOffice;
        t.kind = m_form->text(QStringLiteral("cboType"));
        t.loanType = m_form->text(QStringLiteral("cboLoanType"));
        t.narration = m_form->text(QStringLiteral("txtNarration"));
        bool empty = false;
        const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")), &empty);
        t.date = date.value_or(QDate());
        if (!t.year.isEmpty())
            m_form->setText(QStringLiteral("txtTotalAmt"), numberText(unsettledDividendTotal(m_session.db(), t.year)));
        const int settled = RunDividendTransfer(m_session, t);
        Notice(m_session, QStringLiteral("Dividand Transfer"),
               QStringLiteral("Process Over\n%1 dividend row(s) of %2 settled.").arg(settled).arg(t.year),
               MessageIcon::Information);
    });
    if (ran) {
        LoadRegisterGrid();
        showTransferPanel(false);
    }
}

QWidget* openfrmDividandForm(Session& session, QWidget* parent)
{
    return new frmDividandForm(session, parent);
}

} // namespace kovira
