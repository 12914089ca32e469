#include "interest/frmInterestTransfer.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenHost.h"
#include "interest/InterestList.h"
#include "interest/InterestRuns.h"
#include "books/InterestDateLock.h"
#include "ledger/Interest.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInterestTransfer");
const QString kTitle = QStringLiteral("Interest Transfer");
const QString kDate = QStringLiteral("dd/MM/yyyy");

enum Column {
    Mark = 0, AcNo, Name, Rate, CrInt, DrInt, FromAccount, TnkNo, Destination, OtherAc, TrAcNo, TrType, Columns
};

// The kinds in the transfer screen's order.
const QStringList& transferCodes()
{
    static const QStringList codes{"LOAN", "CSAV", "SAVE", "PIPG", "PIMA", "FIXD", "OMSV", "DSAV", "NIDH"};
    return codes;
}

QString amountText(double v)
{
    return numberText(v);
}

} // namespace

frmInterestTransfer::frmInterestTransfer(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Combo2", .kind = FieldKind::Combo, .caption = "Kind", .label = "lblKind"},
            {.name = "cboTranType", .kind = FieldKind::Combo, .caption = "Tran.Type", .label = "lblTranType",
             .sameRow = true},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "cboScheme", .kind = FieldKind::Combo, .caption = "Scheme", .label = "lblScheme"},
            {.name = "dtpDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Destination", .label = "lblDestination",
             .sameRow = true},
            {.name = "optSelectAll", .kind = FieldKind::Option, .caption = "Select All", .column = "Marks",
             .code = "Y"},
            {.name = "optDeSelect", .kind = FieldKind::Option, .caption = "DeSelect All", .column = "Marks",
             .code = "N", .sameRow = true},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = Columns},
            {.name = "DataGrid1", .kind = FieldKind::Grid, .width = 4},
            {.name = "ProgressBar1", .kind = FieldKind::Progress},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
            {.name = "txtDetail", .kind = FieldKind::Text, .caption = "Nerration", .width = 250, .label = "lblDetail",
             .in = "Frame1"},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblPostDate",
             .in = "Frame1"},
            {.name = "txtVouNo", .kind = FieldKind::Text, .caption = "Voucher No", .width = 10, .label = "lblVouNo",
             .in = "Frame1", .sameRow = true},
            {.name = "txtCashAC", .kind = FieldKind::Text, .caption = "Cash A/c", .width = 50, .label = "lblCashAC",
             .in = "Frame1"},
            {.name = "lblCash", .kind = FieldKind::Display, .caption = "CASH", .width = 14, .label = "lblCashCap",
             .in = "Frame1", .sameRow = true},
            {.name = "txtMainHead", .kind = FieldKind::Text, .caption = "Main Head", .width = 50,
             .label = "lblMainHead", .in = "Frame1"},
            {.name = "lblSame", .kind = FieldKind::Display, .caption = "SAME", .width = 14, .label = "lblSameCap",
             .in = "Frame1", .sameRow = true},
            {.name = "txtOtherAc", .kind = FieldKind::Text, .caption = "Other Head", .width = 50,
             .label = "lblOtherAc", .in = "Frame1"},
            {.name = "lblOther", .kind = FieldKind::Display, .caption = "OTHER", .width = 14, .label = "lblOtherCap",
             .in = "Frame1", .sameRow = true},
            {.name = "lblTotal", .kind = FieldKind::Display, .caption = "Total", .width = 14, .label = "lblTotalCap",
             .in = "Frame1"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK", .in = "Frame1"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit", .in = "Frame1", .sameRow = true},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdTransfer", .kind = FieldKind::Button, .caption = "Transfer"},
            {.name = "cmdEdit", .kind = FieldKind::Button, .caption = "Edit"},
            {.name = "cmdRemove", .kind = FieldKind::Button, .caption = "Remove"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_edit = m_form->get<QTableWidget>(QStringLiteral("DataGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumHeight(220);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->installEventFilter(this);
    m_grid->setHorizontalHeaderLabels({"Mark", "AcNo", "Name", "Rate %", "Cr_Int", "Dr_Int", "From Account", "TnkNo",
                                       "Transfer To", "Other A/c", "Tr. A/c No", "Tr. Type"});
    const QList<int> widths{550, 1050, 3050, 850, 1000, 1000, 2950, 0, 1100, 0, 1050, 1050};
    for (int c = 0; c < Columns; ++c) {
        if (widths[c] == 0)
            m_grid->setColumnHidden(c, true);
        else
            m_grid->setColumnWidth(c, widths[c] / 15);
    }
    KeepHeadingsWhole(m_grid);
    m_edit->setHorizontalHeaderLabels({QString(), "AcNo", "Int_Amt_Cr", "Int_Amt_Dr"});
    m_edit->setColumnHidden(0, true);
    m_edit->setVisible(false);
    // A run's interest, credited or debited by its column, takes no sign.
    typeAmountsInPlace(session, m_edit, {2, 3}, this, TypedSign::NoSign);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleRow(row); });
    connect(m_edit, &QTableWidget::cellChanged, this, [this](int row, int column) { editCell(row, column); });

    auto* kinds = m_form->get<QComboBox>(QStringLiteral("Combo2"));
    for (const QString& code : transferCodes())
        kinds->addItem(interestRunKindOf(code)->transferCaption);
    m_form->get<QComboBox>(QStringLiteral("cboTranType"))->addItems(transferCodes());
    m_form->widget(QStringLiteral("cboTranType"))->setEnabled(false);
    kinds->setCurrentIndex(-1);
    m_form->get<QComboBox>(QStringLiteral("cboScheme"))->addItems(FdSchemes());
    m_form->get<QComboBox>(QStringLiteral("Combo1"))->addItems({"SAME", "CASH", "OTHER"});
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] {
        auto* loans = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(loans, MasterList::LoanTypes);
        loans->addItems(LoanProductNames(session.db()));
        loans->setCurrentIndex(-1);
    });
    m_form->proposeWorkingDate({QStringLiteral("dtpDate"), QStringLiteral("dtpTranDate")});
    m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
    m_form->widget(QStringLiteral("ProgressBar1"))->setVisible(false);
    kindChosen();
    resetGrid(0);

    connect(kinds, &QComboBox::currentIndexChanged, this, [this] { kindChosen(); });
    connect(m_form->get<QRadioButton>(QStringLiteral("optSelectAll")), &QRadioButton::clicked, this,
            [this] { selectAll(true); });
    connect(m_form->get<QRadioButton>(QStringLiteral("optDeSelect")), &QRadioButton::clicked, this,
            [this] { selectAll(false); });
    const auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdLoad"), &QPushButton::clicked, this, [this] { cmdLoad(); });
    connect(button("cmdTransfer"), &QPushButton::clicked, this, [this] { cmdTransfer(); });
    connect(button("cmdEdit"), &QPushButton::clicked, this, [this] { cmdEdit(); });
    connect(button("cmdRemove"), &QPushButton::clicked, this, [this] { cmdRemove(); });
    connect(button("cmdCancel"), &QPushButton::clicked, this, [this] { cmdCancel(); });
    connect(button("cmdPrint"), &QPushButton::clicked, this, [this] { cmdPrint(); });
    connect(button("cmdOK"), &QPushButton::clicked, this, [this] { cmdPost(); });
    connect(button("cmdExit"), &QPushButton::clicked, this,
            [this] { m_form->widget(QStringLiteral("Frame1"))->setVisible(false); });
    // The posting date must be an open day before the focus leaves it.
    KeepOpenDay(m_session, this, kScreen, QStringLiteral("dtpTranDate_Validate"),
                m_form->get<QLineEdit>(QStringLiteral("dtpTranDate")));
    for (const char* name : {"txtCashAC", "txtMainHead", "txtOtherAc", "txtDetail"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
}

frmInterestTransfer::~frmInterestTransfer() = default;

QString frmInterestTransfer::kind() const
{
    return m_form->text(QStringLiteral("cboTranType"));
}

void frmInterestTransfer::kindChosen()
{
    const int i = m_form->get<QComboBox>(QStringLiteral("Combo2"))->currentIndex();
    m_form->get<QComboBox>(QStringLiteral("cboTranType"))->setCurrentIndex(i);
    const QString code = i >= 0 ? transferCodes().value(i) : QString();
    for (const char* name : {"cboLoanType", "lblLoanType"})
        m_form->widget(QString::fromLatin1(name))->setVisible(code == QLatin1String("LOAN"));
    for (const char* name : {"cboScheme", "lblScheme"})
        m_form->widget(QString::fromLatin1(name))->setVisible(code == QLatin1String("FIXD"));
}

void frmInterestTransfer::loadRun(const QString& code, const QString& loanType, const QDate& intDate)
{
    const qsizetype i = transferCodes().indexOf(code);
    m_form->get<QComboBox>(QStringLiteral("Combo2"))->setCurrentIndex(int(i));
    if (code == QLatin1String("LOAN"))
        m_form->get<QComboBox>(QStringLiteral("cboLoanType"))->setCurrentText(loanType);
    m_form->setText(QStringLiteral("dtpDate"), intDate.toString(kDate));
    cmdLoad();
}

void frmInterestTransfer::resetGrid(int rows)
{
    m_grid->clearContents();
    m_grid->setRowCount(rows + 3);
}

void frmInterestTransfer::cmdPrint()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        const QString code = kind();
        if (code.isEmpty())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Choose the kind of interest to print."));
        const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpDate")));
        if (!date)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the interest date as dd/mm/yyyy."));
        InterestListRequest request{code, *date, {}, {}};
        if (code == QLatin1String("LOAN"))
            request.loanType = m_form->text(QStringLiteral("cboLoanType")).trimmed();
        if (code == QLatin1String("FIXD"))
            request.scheme = m_form->text(QStringLiteral("cboScheme")).trimmed();
        PrintInterestList(m_session, request);
    });
}

void frmInterestTransfer::cmdLoad()
{
    guarded(m_session, kScreen, QStringLiteral("cmdLoad_Click"), [&] {
        m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
        m_form->get<QComboBox>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("SAME"));
        m_rows.clear();
        resetGrid(0);
        const QString code = kind();
        if (code.isEmpty())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Choose the kind of interest to load."));
        const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpDate")));
        if (!date)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the interest date as dd/mm/yyyy."));
        const QString loanType =
            code == QLatin1String("LOAN") ? m_form->text(QStringLiteral("cboLoanType")).trimmed() : QString();
        m_rows = UnpostedInterest(m_session, code, loanType, *date);
        resetGrid(int(m_rows.size()));
        const int n = int(m_rows.size());
        // The data rows, a blank row, the totals and a blank last row.
        m_grid->setRowCount(n == 0 ? 3 : n + 3);
        qint64 cr = 0;
        qint64 dr = 0;
        const auto put = [this](int row, int column, const QString& text) {
            m_grid->setItem(row, column, new QTableWidgetItem(text));
        };
        for (int r = 0; r < n; ++r) {
            const InterestListRow& i = m_rows[r];
            put(r, Mark, QStringLiteral("Y"));
            put(r, AcNo, i.acNo);
            put(r, Name, i.name);
            put(r, Rate, numberText(i.rate));
            put(r, CrInt, amountText(i.cr));
            put(r, DrInt, amountText(i.dr));
            put(r, FromAccount, i.interestAc);
            put(r, TnkNo, QString::number(i.tnkNo));
            put(r, Destination, InterestDestination::Same);
            put(r, OtherAc, i.otherAc);
            put(r, TrAcNo, i.trAcNo);
            put(r, TrType, i.trType);
            cr += std::llround(i.cr * 100);
            dr += std::llround(i.dr * 100);
        }
        const int total = n == 0 ? 1 : n + 1;
        put(total, CrInt, amountText(double(cr) / 100.0));
        put(total, DrInt, amountText(double(dr) / 100.0));
        QFont bold = m_grid->font();
        bold.setBold(true);
        for (int c = 0; c < Columns; ++c) {
            if (!m_grid->item(total, c))
                put(total, c, QString());
            m_grid->item(total, c)->setFont(bold);
            m_grid->item(total, c)->setForeground(Qt::blue);
        }
    });
}

void frmInterestTransfer::toggleRow(int row)
{
    if (row < 0 || row >= dataRows())
        return;
    QTableWidgetItem* mark = m_grid->item(row, Mark);
    const QString yes =
        m_session.LenguageIni.GetValue(m_session.Language, QStringLiteral("cmdYes"), QStringLiteral("Yes")).trimmed();
    mark->setText(mark->text().isEmpty() ? (yes.isEmpty() ? QStringLiteral("Y") : yes) : QString());
}

void frmInterestTransfer::destinationKey(int row, const QString& key)
{
    if (row < 0 || row >= dataRows())
        return;
    const QString k = key.toUpper();
    m_grid->item(row, Destination)
        ->setText(k == QLatin1String("C")   ? InterestDestination::Cash
                  : k == QLatin1String("S") ? InterestDestination::Same
                  : k == QLatin1String("O") ? InterestDestination::Other
                                            : QString());
}

void frmInterestTransfer::selectAll(bool on)
{
    const QString yes =
        m_session.LenguageIni.GetValue(m_session.Language, QStringLiteral("cmdYes"), QStringLiteral("Yes")).trimmed();
    const QString destination = m_form->text(QStringLiteral("Combo1"));
    for (int r = 0; r < dataRows(); ++r) {
        m_grid->item(r, Mark)->setText(on ? (yes.isEmpty() ? QStringLiteral("Y") : yes) : QString());
        m_grid->item(r, Destination)->setText(on ? destination : QString());
    }
}

bool frmInterestTransfer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_grid) {
        const int row = m_grid->currentRow();
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            toggleRow(row);
            return true;
        }
        if (m_grid->currentColumn() == Destination && !key->text().isEmpty()) {
            destinationKey(row, key->text());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool ctrlSpace = key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier);
    if (box && (ctrlSpace || key->key() == Qt::Key_PageDown)) {
        guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
            const bool narration = box->objectName() == QLatin1String("txtDetail");
            const QString chosen =
                ShowLookup(m_session, narration ? QStringLiteral("Co_NrMas") : QStringLiteral("Acc_Mast"),
                           QStringLiteral("Name"), box->text(), QStringLiteral("Name"));
            if (!chosen.isEmpty())
                box->setText(chosen);
        });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmInterestTransfer::cmdTransfer()
{
    guarded(m_session, kScreen, QStringLiteral("cmdTransfer_Click"), [&] {
        qint64 cash = 0;
        qint64 same = 0;
        qint64 other = 0;
        bool anyCash = false, anySame = false, anyOther = false;
        for (int r = 0; r < dataRows(); ++r) {
            if (m_grid->item(r, Mark)->text().isEmpty())
                continue;
            const qint64 net = std::llround(m_rows[r].cr * 100) - std::llround(m_rows[r].dr * 100);
            const QString d = m_grid->item(r, Destination)->text();
            if (d == InterestDestination::Cash) {
                cash += net;
                anyCash = true;
            } else if (d == InterestDestination::Same) {
                same += net;
                anySame = true;
            } else if (d == InterestDestination::Other) {
                other += net;
                anyOther = true;
            }
        }
        m_form->setText(QStringLiteral("lblCash"), anyCash ? amountText(double(cash) / 100.0) : QString());
        m_form->setText(QStringLiteral("lblSame"), anySame ? amountText(double(same) / 100.0) : QString());
        m_form->setText(QStringLiteral("lblOther"), anyOther ? amountText(double(other) / 100.0) : QString());
        m_form->setText(QStringLiteral("lblTotal"), amountText(double(cash + same + other) / 100.0));
        const clsINI& policy = m_session.PolicyIni;
        m_form->setText(QStringLiteral("txtCashAC"), policy.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Cash")));
        m_form->setText(QStringLiteral("txtOtherAc"),
                        policy.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Suspense")));
        const QString code = kind();
        m_form->setText(QStringLiteral("txtMainHead"),
                        code == QLatin1String("LOAN")
                            ? policy.GetValue(QStringLiteral("Loan1"), QStringLiteral("LoanPosting"))
                            : policy.GetValue(code, QStringLiteral("SavePosting")));
        m_form->widget(QStringLiteral("Frame1"))->setVisible(true);
        // The panel stands below the list: the window grows to show both.
        fitScreenToContent(this);
    });
}

void frmInterestTransfer::cmdPost()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        if (!date)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the transaction date as dd/mm/yyyy."));
        InterestPosting posting;
        posting.kind = kind();
        posting.date = *date;
        posting.narration = m_form->text(QStringLiteral("txtDetail")).trimmed();
        posting.cashHead = m_form->text(QStringLiteral("txtCashAC")).trimmed();
        posting.otherHead = m_form->text(QStringLiteral("txtOtherAc")).trimmed();
        for (int r = 0; r < dataRows(); ++r) {
            if (m_grid->item(r, Mark)->text().isEmpty() || m_grid->item(r, AcNo)->text().isEmpty())
                continue;
            posting.lines << InterestPostLine{m_rows[r], m_grid->item(r, Destination)->text()};
        }
        const InterestPostOutcome outcome = PostInterest(m_session, posting);
        Notice(m_session, QStringLiteral("Message"), InterestPostSummary(outcome), MessageIcon::Information);
        m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
        cmdLoad();
    });
}

void frmInterestTransfer::cmdEdit()
{
    guarded(m_session, kScreen, QStringLiteral("cmdEdit_Click"), [&] {
        const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpDate")));
        if (!date)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the interest date as dd/mm/yyyy."));
        if (!CheckDayOpen(m_session, *date, true))
            return;
        m_amounts = InterestAmounts(m_session, kind(), *date);
        m_filling = true;
        m_edit->clearContents();
        m_edit->setRowCount(int(m_amounts.size()));
        for (int r = 0; r < m_amounts.size(); ++r) {
            const InterestAmountRow& a = m_amounts[r];
            const QList<QString> cells{QString::number(a.tnkNo), a.acNo, amountText(a.cr), amountText(a.dr)};
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // Only an unposted row's amounts can be corrected.
                if (c < 2 || a.posted)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                m_edit->setItem(r, c, item);
            }
        }
        m_filling = false;
        m_edit->setVisible(true);
    });
}

void frmInterestTransfer::editCell(int row, int column)
{
    if (m_filling || row < 0 || row >= m_amounts.size() || column < 2)
        return;
    InterestAmountRow& a = m_amounts[row];
    const bool saved = guarded(m_session, kScreen, QStringLiteral("DataGrid1_AfterColEdit"), [&] {
        const QString typed = m_edit->item(row, column)->text();
        const TypedSign sign = amountSign(m_edit, column);
        const std::optional<double> amount = parseTypedAmount(typed, sign);
        if (!amount)
            refuseWithNotice(m_session, kTitle,
                             QStringLiteral("\"%1\" %2").arg(typed, typedAmountRefusal(typed, sign)));
        const double cr = column == 2 ? *amount : a.cr;
        const double dr = column == 3 ? *amount : a.dr;
        SetInterestAmount(m_session, a.tnkNo, cr, dr);
        a.cr = roundPaise(cr);
        a.dr = roundPaise(dr);
    });
    m_filling = true;
    m_edit->item(row, column)->setText(amountText(column == 2 ? a.cr : a.dr));
    m_filling = false;
    Q_UNUSED(saved);
}

void frmInterestTransfer::cmdRemove()
{
    guarded(m_session, kScreen, QStringLiteral("cmdRemove_Click"), [&] {
        const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpDate")));
        if (!date)
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the interest date as dd/mm/yyyy."));
        if (kind().isEmpty())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Choose the kind of interest to remove."));
        if (!CheckDayOpen(m_session, *date, true))
            return;
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("are you sure to REMOVE this interest ? "),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        RemoveUnpostedInterest(m_session, kind(), *date);
        cmdLoad();
    });
}

void frmInterestTransfer::cmdCancel()
{
    if (m_form->widget(QStringLiteral("Frame1"))->isVisible()) {
        m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
        return;
    }
    if (m_edit->isVisible()) {
        m_edit->setVisible(false);
        m_amounts.clear();
        return;
    }
    close();
}

QWidget* openfrmInterestTransfer(Session& session, QWidget* parent)
{
    return new frmInterestTransfer(session, parent);
}

} // namespace kovira
