#include "recovery/frmVasuVMP.h"

#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "loans/ReceiptVouchers.h"
#include "printing/SocietyHeading.h"
#include "recovery/QtRecoveryKeys.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryPosting.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVasuVMP");
const QString kTitle = QStringLiteral("Vasulat Patrak [ Vew/ Modify/ Print ]");

} // namespace

frmVasuVMP::frmVasuVMP(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        QList<ControlSpec>{
            {.name = "mskMonthName", .kind = FieldKind::Text, .caption = "Month", .width = 7, .label = "lblMonth"},
            {.name = "optIDWise", .kind = FieldKind::Option, .caption = "ID wise", .column = "Mode", .code = "ID",
             .sameRow = true},
            {.name = "optAll", .kind = FieldKind::Option, .caption = "All", .column = "Mode", .code = "ALL",
             .sameRow = true},
        } + officeChoiceControls() + QList<ControlSpec>{
            {.name = "lblCourtName", .kind = FieldKind::Label},
            {.name = "lblHead1", .kind = FieldKind::Label},
            {.name = "lblHead2", .kind = FieldKind::Label},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 27},
            // The transfer's details in two columns: shown under the statement, the
            // panel leaves the window within a desk's screen.
            {.name = "Picture2", .kind = FieldKind::Frame, .width = 2},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Transfer Date", .label = "lblTranDate", .in = "Picture2"},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "Dr. Ac", .width = 50, .label = "lblDr_Ac", .in = "Picture2"},
            {.name = "txtChqNo", .kind = FieldKind::Text, .caption = "Cheque No", .width = 50, .label = "lblChqNo", .in = "Picture2"},
            {.name = "txtBankName", .kind = FieldKind::Text, .caption = "Bank Name", .width = 50, .label = "lblBankName", .in = "Picture2"},
            {.name = "txtBranchName", .kind = FieldKind::Text, .caption = "Branch Name", .width = 50, .label = "lblBranchName", .in = "Picture2"},
            {.name = "txtRec_No", .kind = FieldKind::Display, .caption = "Receipt No", .label = "lblRec_No", .in = "Picture2"},
            {.name = "txtNarration", .kind = FieldKind::Memo, .caption = "Narration", .width = 250, .label = "lblNarration", .in = "Picture2"},
            {.name = "CmdFrOk", .kind = FieldKind::Button, .caption = "&Ok", .in = "Picture2"},
            {.name = "CmdFrCan", .kind = FieldKind::Button, .caption = "&Cancel", .in = "Picture2"},
            {.name = "Picture3", .kind = FieldKind::Frame, .width = 2},
            {.name = "txtMno", .kind = FieldKind::Text, .caption = "Mem.No.", .width = 6, .label = "lblMno", .in = "Picture3"},
            {.name = "txtName", .kind = FieldKind::Display, .in = "Picture3"},
            {.name = "txtPresentID", .kind = FieldKind::Text, .caption = "Present ID", .width = 3, .label = "lblPresentID", .in = "Picture3"},
            {.name = "txtChangeID", .kind = FieldKind::Text, .caption = "Change ID", .width = 3, .label = "lblChangeID", .in = "Picture3"},
            {.name = "cmdChange", .kind = FieldKind::Button, .caption = "Change It", .in = "Picture3"},
            {.name = "cmdDiscard", .kind = FieldKind::Button, .caption = "Cancel", .in = "Picture3"},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdTransfer", .kind = FieldKind::Button, .caption = "Transfer"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_form->get<QRadioButton>(QStringLiteral("optIDWise"))->setChecked(true);
    m_form->get<QRadioButton>(QStringLiteral("optID1"))->setChecked(true);
    m_form->setText(QStringLiteral("mskMonthName"), RecoveryMonthOf(session.workingDay()));
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    m_form->widget(QStringLiteral("Picture2"))->hide();
    m_form->widget(QStringLiteral("Picture3"))->hide();
    // A narration of a few lines: the room the panel leaves goes to the
    // statement's rows above it.
    auto* narration = m_form->get<QPlainTextEdit>(QStringLiteral("txtNarration"));
    narration->setMaximumHeight(std::max(narration->minimumSizeHint().height(),
                                         narration->fontMetrics().lineSpacing() * 4 + 2 * narration->frameWidth() + 8));

    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    m_grid->installEventFilter(this);
    if (session.Language.toUpper() == QLatin1String("GUJARATI")) {
        m_grid->setFont(QFont(QStringLiteral("Own"), 12));
        m_form->widget(QStringLiteral("lblCourtName"))->setFont(QFont(QStringLiteral("Own"), 12));
    }
    LayoutStatementGrid();
    QList<int> amounts;
    for (int c = 0; c < StatementColumns().size(); ++c)
        if (StatementColumns()[c].amount && c != kStatementTotalColumn)
            amounts << c;
    typeAmountsInPlace(session, m_grid, amounts, this, TypedSign::NoSign);

    addOfficeLookup(session, *m_form, QStringLiteral("Name"));
    addRecoveryLookup(session, m_form->get<QLineEdit>(QStringLiteral("txtChangeID")), QStringLiteral("MMFirmms"),
                      QStringLiteral("Name"), QStringLiteral("OfficeID"), false);
    addRecoveryLookup(session, m_form->get<QLineEdit>(QStringLiteral("txtMno")), QStringLiteral("MMMember"),
                      QStringLiteral("Name"), QStringLiteral("Mno"), true);
    addRecoveryLookup(session, m_form->get<QLineEdit>(QStringLiteral("txtDr_Ac")), QStringLiteral("Acc_Mast"),
                      QStringLiteral("Name"), QStringLiteral("Name"), true);

    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdShow"), &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(button("cmdSave"), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(button("cmdPrint"), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(button("cmdTransfer"), &QPushButton::clicked, this, [this] { cmdTransfer_Click(); });
    connect(button("cmdExit"), &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    connect(button("CmdFrOk"), &QPushButton::clicked, this, [this] { CmdFrOk_Click(); });
    connect(button("CmdFrCan"), &QPushButton::clicked, this,
            [this] { m_form->widget(QStringLiteral("Picture2"))->hide(); });
    connect(button("cmdChange"), &QPushButton::clicked, this, [this] { cmdChange_Click(); });
    connect(button("cmdDiscard"), &QPushButton::clicked, this,
            [this] { m_form->widget(QStringLiteral("Picture3"))->hide(); });
    auto modeChanged = [this] {
        const bool idWise = m_form->get<QRadioButton>(QStringLiteral("optIDWise"))->isChecked();
        m_form->widget(QStringLiteral("freIDwise"))->setVisible(idWise);
        m_form->widget(QStringLiteral("lblCourtName"))->setVisible(idWise);
    };
    connect(m_form->get<QRadioButton>(QStringLiteral("optIDWise")), &QRadioButton::toggled, this, modeChanged);
    connect(m_form->get<QLineEdit>(QStringLiteral("txtIDNo")), &QLineEdit::editingFinished, this, [this] {
        screens::runCommand(m_session, kScreen, QStringLiteral("txtIDNo_LostFocus"), [&] {
            const QList<QSqlRecord> office = m_session.db().records(
                QStringLiteral("SELECT Name FROM MMFirmms WHERE OfficeID = ?"), {m_form->text(QStringLiteral("txtIDNo"))});
            if (!office.isEmpty())
                m_form->get<QLabel>(QStringLiteral("lblCourtName"))->setText(office.first().value(0).toString());
        });
    });
    connect(m_form->get<QLineEdit>(QStringLiteral("txtMno")), &QLineEdit::editingFinished, this, [this] {
        screens::runCommand(m_session, kScreen, QStringLiteral("txtMno_LostFocus"), [&] {
            const QString mno = PadAccountNo(m_session, m_form->text(QStringLiteral("txtMno")), 6);
            m_form->setText(QStringLiteral("txtMno"), mno);
            m_form->setText(QStringLiteral("txtName"), GetAccountName(m_session, mno, AccountKind::MEMB));
        });
    });
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpTranDate")), &QLineEdit::editingFinished, this, [this] {
        const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        if (d && d->isValid() && m_session.WorkingDate.isValid() && *d > m_session.WorkingDate) {
            ShowMessage(m_session, 43, MsgOk, QString(), 3);
            m_form->widget(QStringLiteral("dtpTranDate"))->setFocus();
        }
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item)
            recomputeTotals(item->row());
    });
}

frmVasuVMP::~frmVasuVMP()
{
    // A field's last focus-out, as the screen goes, reaches no handler.
    screens::disconnectChildren(this);
}

StatementSelection frmVasuVMP::typedSelection() const
{
    StatementSelection s;
    s.month = m_form->text(QStringLiteral("mskMonthName")).trimmed();
    s.allOffices = m_form->get<QRadioButton>(QStringLiteral("optAll"))->isChecked();
    s.byId1 = m_form->get<QRadioButton>(QStringLiteral("optID1"))->isChecked();
    s.officeId = m_form->text(QStringLiteral("txtIDNo"));
    return s;
}

void frmVasuVMP::LayoutStatementGrid()
{
    const QList<StatementColumn>& columns = StatementColumns();
    QStringList headings;
    for (const StatementColumn& c : columns)
        headings << c.heading;
    m_grid->setColumnCount(int(columns.size()));
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < columns.size(); ++c) {
        m_grid->setColumnHidden(c, columns[c].width == 0);
        if (columns[c].width > 0)
            m_grid->setColumnWidth(c, columns[c].width / 15);
    }
    const QString month = m_shown ? m_shown->month : m_form->text(QStringLiteral("mskMonthName"));
    const QString office = m_form->get<QLabel>(QStringLiteral("lblCourtName"))->text();
    auto* head1 = m_form->get<QLabel>(QStringLiteral("lblHead1"));
    auto* head2 = m_form->get<QLabel>(QStringLiteral("lblHead2"));
    head1->setText(societyName(m_session));
    head2->setText(m_session.isGujarati() ? QStringLiteral("VSULaT P^K MaHE :") + month + QStringLiteral(" - ") + office
                                          : QStringLiteral("Vasulat Statement for Month :") + month +
                                                QStringLiteral(" for - ") + office);
    const QFont font = m_session.isGujarati() ? QFont(QStringLiteral("Own"), 12) : QFont(QStringLiteral("Arial"), 10);
    for (QLabel* l : {head1, head2}) {
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: blue;"));
    }
}

void frmVasuVMP::cmdShow_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("View"), [&] {
        const StatementSelection s = typedSelection();
        if (!s.allOffices && s.officeId.isEmpty()) {
            Notice(m_session, QStringLiteral("Error"), QStringLiteral("ID No Blank Please enter ID Value"),
                   MessageIcon::Critical);
            m_form->widget(QStringLiteral("txtIDNo"))->setFocus();
            return;
        }
        RequireRecoveryMonth(m_session, s.month, kTitle);
        const QList<QSqlRecord> rows = StatementRecords(m_session, s, true);
        m_shown = s;
        m_rows = int(rows.size());
        LayoutStatementGrid();
        m_filling = true;
        m_grid->clearContents();
        // The rows, an empty row, the totals and one more empty row.
        m_grid->setRowCount(m_rows + 3);
        for (int r = 0; r < m_rows + 3; ++r)
            for (int c = 0; c < m_grid->columnCount(); ++c) {
                auto* item = new QTableWidgetItem(r < m_rows ? StatementCellText(rows[r], c) : QString());
                // The name and the member's total are not typed; nor are the rows under the list.
                if (r >= m_rows || c == 0 || c == 1 || c == kStatementTotalColumn || c >= 21)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                m_grid->setItem(r, c, item);
            }
        QFont bold = m_grid->font();
        bold.setBold(true);
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            m_grid->item(totalsRow(), c)->setFont(bold);
            m_grid->item(totalsRow(), c)->setForeground(Qt::blue);
        }
        m_filling = false;
        recomputeTotals(-1);
        if (m_rows > 0)
            m_grid->setCurrentCell(0, 3);
    });
    m_filling = false;
}

void frmVasuVMP::recomputeTotals(int row)
{
    if (!m_shown)
        return;
    const QList<StatementColumn>& columns = StatementColumns();
    auto value = [&](int r, int c) {
        const QTableWidgetItem* item = m_grid->item(r, c);
        return item ? cellAmount(item->text()) : 0.0;
    };
    m_filling = true;
    if (row >= 0 && row < m_rows) {
        double total = 0;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].amount)
                total = roundPaise(total + value(row, c));
        m_grid->item(row, kStatementTotalColumn)->setText(numberText(total));
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].amount && c != kStatementTotalColumn)
            continue;
        double sum = 0;
        for (int r = 0; r < m_rows; ++r)
            sum = roundPaise(sum + value(r, c));
        m_grid->item(totalsRow(), c)->setText(numberText(sum));
    }
    m_filling = false;
}

QList<StatementLine> frmVasuVMP::gridLines() const
{
    QList<StatementLine> lines;
    for (int r = 0; r < m_rows; ++r) {
        StatementLine line;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            line << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString());
        lines << line;
    }
    return lines;
}

void frmVasuVMP::cmdSave_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        if (!m_shown)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Show a month's statement first."));
        SaveStatement(m_session, m_shown->month, gridLines());
    });
}

void frmVasuVMP::cmdPrint_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        if (!m_shown)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Show a month's statement first."));
        const ReportDocument doc = RecoveryLetter(m_session, *m_shown,
                                                  m_form->get<QLabel>(QStringLiteral("lblCourtName"))->text(),
                                                  m_session.workingDay());
        if (doc.pageCount() == 0)
            refuseWithNotice(m_session, kTitle,
                             QStringLiteral("The month %1 has no recovery rows for this selection.").arg(m_shown->month));
        m_session.dlg().previewReport(doc);
    });
}

void frmVasuVMP::proposeReceiptNo()
{
    m_form->setText(QStringLiteral("txtRec_No"),
                    QString::number(NumberSeries::propose(m_session.db(), receiptSeries(m_session))));
}

void frmVasuVMP::cmdTransfer_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdTransfer_Click"), [&] {
        proposeReceiptNo();
        m_form->widget(QStringLiteral("Picture2"))->show();
    });
}

void frmVasuVMP::CmdFrOk_Click()
{
    auto* ok = m_form->widget(QStringLiteral("CmdFrOk"));
    ok->setEnabled(false);
    screens::runCommand(m_session, kScreen, QStringLiteral("CmdFrOk_Click"), [&] {
        if (m_form->text(QStringLiteral("txtDr_Ac")).isEmpty()) {
            Notice(m_session, kTitle, QStringLiteral("Please give some CASH/ BANK a/c"));
            m_form->widget(QStringLiteral("txtDr_Ac"))->setFocus();
            return;
        }
        if (!m_shown)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Show a month's statement first."));
        bool empty = false;
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")), &empty);
        RecoveryPostingRequest request;
        request.month = m_shown->month;
        request.tranDate = date && !empty ? *date : QDate();
        request.drAc = m_form->text(QStringLiteral("txtDr_Ac"));
        request.chqNo = m_form->text(QStringLiteral("txtChqNo"));
        request.bankName = m_form->text(QStringLiteral("txtBankName"));
        request.branchName = m_form->text(QStringLiteral("txtBranchName"));
        request.narration = m_form->get<QPlainTextEdit>(QStringLiteral("txtNarration"))->toPlainText();
        const QList<StatementLine> lines = gridLines();
        for (const StatementLine& l : lines)
            request.members << l.value(0);
        const RecoveryPostingResult result = SaveAndPostRecovery(m_session, lines, request);
        m_form->widget(QStringLiteral("Picture2"))->hide();
        proposeReceiptNo();
        QString text = result.receipts.isEmpty()
                           ? QStringLiteral("No row of the statement was left to post.")
                           : QStringLiteral("Receipts %1 to %2 posted.").arg(result.receipts.first()).arg(result.receipts.last());
        if (!result.leftUnposted.isEmpty())
            text += QStringLiteral("\nLeft unposted (nothing to receive): %1").arg(result.leftUnposted.join(QStringLiteral(", ")));
        for (const QString& line : result.interestToPrincipal)
            text += QStringLiteral("\n") + line;
        Notice(m_session, kTitle, text, MessageIcon::Information);
    });
    ok->setEnabled(true);
}

void frmVasuVMP::showIdChange()
{
    m_form->widget(QStringLiteral("Picture3"))->show();
}

void frmVasuVMP::cmdChange_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdChange_Click"), [&] {
        const QString month = m_form->text(QStringLiteral("mskMonthName")).trimmed();
        RequireRecoveryMonth(m_session, month, kTitle);
        const QString mno = m_form->text(QStringLiteral("txtMno")).trimmed();
        const QString present = m_form->text(QStringLiteral("txtPresentID")).trimmed();
        const QString change = m_form->text(QStringLiteral("txtChangeID")).trimmed();
        if (Notice(m_session, kTitle,
                   QStringLiteral("Change the ID 1 of member %1 for %2 from \"%3\" to \"%4\"?")
                       .arg(mno, month, present, change),
                   MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes)
            return;
        ChangeStatementOffice(m_session, month, mno, present, change);
        m_form->widget(QStringLiteral("Picture3"))->hide();
        if (m_shown)
            cmdShow_Click();
    });
}

void frmVasuVMP::moveOnEnter()
{
    int row = m_grid->currentRow();
    int col = m_grid->currentColumn();
    if (row < 0 || !takeOpenEditor(m_grid))
        return;
    // The next column that shows; after the last, the next row's name.
    for (int c = col + 1; c < m_grid->columnCount(); ++c)
        if (!m_grid->isColumnHidden(c)) {
            m_grid->setCurrentCell(row, c);
            return;
        }
    if (row + 1 < m_grid->rowCount())
        m_grid->setCurrentCell(row + 1, 1);
}

bool frmVasuVMP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveOnEnter();
            return true;
        }
        if (key == Qt::Key_Insert) {
            showIdChange();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmVasuVMP(Session& session, QWidget* parent)
{
    return new frmVasuVMP(session, parent);
}

} // namespace kovira
