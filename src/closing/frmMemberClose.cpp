#include "closing/frmMemberClose.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "forms/QtEntryGrid.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "loans/frmJaminInDetail.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherPrinters.h"
#include "printing/VoucherRecord.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmMemberClose");
const QString kCaption = QStringLiteral("Member Closing Settlement");

constexpr int kCreditRows = 8;   // heading, six kinds, total
constexpr int kLoanRows = 4;     // loan rows shown at least
constexpr int kKeyColumn = 4;
const int kWidths[] = {1605, 1245, 1245, 1245, 15};

QList<ControlSpec> controls()
{
    return {
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .tag = "1", .label = "lblMno"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .width = 50, .tag = "2", .label = "lblName",
         .sameRow = true},
        {.name = "dtpCl_Dt", .kind = FieldKind::Date, .caption = "Closing Date", .tag = "1", .label = "lblCl_Dt"},
        {.name = "lblJaminIn", .kind = FieldKind::Display, .caption = "Jamin In", .tag = "1", .label = "Label2",
         .sameRow = true},
        {.name = "VsFlexCRBal", .kind = FieldKind::Grid, .width = 5},
        {.name = "VsFlexDRBal", .kind = FieldKind::Grid, .width = 5, .sameRow = true},
        {.name = "txtDiffAmt", .kind = FieldKind::Display, .caption = "Differance Amount", .tag = "1",
         .label = "Label1"},
        {.name = "Combo3", .kind = FieldKind::Combo, .caption = "Bal.Transfer From", .label = "Label14"},
        {.name = "txtClBalTrAcNo", .kind = FieldKind::Text, .caption = "Trans. A/c No.", .width = 10, .tag = "1",
         .label = "Label13", .sameRow = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10, .tag = "1",
         .label = "lblChq_No", .sameRow = true},
        {.name = "txtCashBkAc", .kind = FieldKind::Text, .caption = "Cash/Bank", .width = 50, .tag = "2",
         .label = "lblCashBkAc"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150, .tag = "2",
         .label = "lblNarration"},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
        {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
    };
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QTableWidgetItem* cellItem(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
    }
    return item;
}

// The text a cell shows, kept also as the value an edit that is refused goes back to.
void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = cellItem(grid, row, column);
    item->setText(text);
    item->setData(Qt::UserRole, text);
}

// The key cell of a line also carries the first day its interest runs from,
// which the posting checks against the account's record.
constexpr int kInterestFromRole = Qt::UserRole + 1;

void setKeyCell(QTableWidget* grid, int row, const SettlementLine& l)
{
    setCell(grid, row, kKeyColumn, l.key);
    cellItem(grid, row, kKeyColumn)->setData(kInterestFromRole, l.interestFrom);
}

// The amount a cell holds, 0 for none.
double cellAmount(const QTableWidget* grid, int row, int column)
{
    return kovira::cellAmount(cellText(grid, row, column));
}

QString amountText(const std::optional<double>& v)
{
    return v ? numberText(*v) : QString();
}

} // namespace

frmMemberClose::frmMemberClose(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kScreen, kCaption, controls());

    m_credit = m_form->get<QTableWidget>(QStringLiteral("VsFlexCRBal"));
    m_debit = m_form->get<QTableWidget>(QStringLiteral("VsFlexDRBal"));
    m_credit->setRowCount(kCreditRows);
    m_debit->setRowCount(kLoanRows + 2);
    FormatGrids();

    auto* mode = m_form->get<QComboBox>(QStringLiteral("Combo3"));
    mode->addItems({SettlementMode::CashBank, SettlementMode::Saving, SettlementMode::SpecialSaving});
    mode->setCurrentIndex(-1);
    connect(mode, &QComboBox::currentIndexChanged, this, [this] { modeChosen(); });
    modeChosen();

    m_form->proposeWorkingDate({QStringLiteral("dtpCl_Dt")});
    m_form->get<QLineEdit>(QStringLiteral("lblJaminIn"))->setText(QStringLiteral("0"));
    m_form->get<QLineEdit>(QStringLiteral("txtDiffAmt"))->setReadOnly(true);

    m_form->onClick(QStringLiteral("cmdClose"), [this] { cmdClose_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    m_form->widget(QStringLiteral("cmdCancel"))->setFocusPolicy(Qt::NoFocus);
    for (QTableWidget* grid : {m_credit, m_debit}) {
        connect(grid, &QTableWidget::itemChanged, this,
                [this, grid](QTableWidgetItem* item) { cellEdited(grid, item->row(), item->column()); });
    }
    for (const char* name : {"txtMno", "dtpCl_Dt", "txtChq_No", "txtCashBkAc", "txtNarration", "lblJaminIn"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    ApplyLanguage(session, *this);

    // The difference's caption blinks.
    auto* blink = new QTimer(this);
    connect(blink, &QTimer::timeout, this, [this] {
        if (auto* label = findChild<QLabel*>(QStringLiteral("Label1"))) {
            const bool black = label->palette().color(QPalette::WindowText) == QColor(Qt::black);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, black ? QColor(Qt::yellow) : QColor(Qt::black));
            label->setPalette(p);
        }
    });
    blink->start(250);
}

frmMemberClose::~frmMemberClose() = default;

void frmMemberClose::FormatGrids()
{
    m_filling = true;
    const QColor face = palette().color(QPalette::Button);
    for (QTableWidget* grid : {m_credit, m_debit}) {
        grid->horizontalHeader()->setVisible(false);
        grid->setColumnCount(5);
        for (int c = 0; c < 5; ++c)
            grid->setColumnWidth(c, kWidths[c] / 15);
        grid->setColumnHidden(kKeyColumn, true);
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        // A loan's interest to its closing is 0 or more.
        typeAmountsInPlace(m_session, grid, {2}, this, TypedSign::NoSign);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        int width = 2 * grid->frameWidth();
        for (int c = 0; c < kKeyColumn; ++c)
            width += kWidths[c] / 15;
        grid->setFixedWidth(width + grid->verticalScrollBar()->sizeHint().width());
        grid->setFixedHeight(2 * grid->frameWidth() + kCreditRows * 25);
        const int last = grid->rowCount() - 1;
        for (int r = 0; r < grid->rowCount(); ++r) {
            grid->setRowHeight(r, 25);
            for (int c = 0; c < 5; ++c) {
                QTableWidgetItem* item = cellItem(grid, r, c);
                QFont f = item->font();
                f.setBold(r == 0 || r == last);
                item->setFont(f);
                if (r == 0 || r == last || c == 0) {
                    item->setBackground(face);
                    item->setForeground(QColor(Qt::blue));
                }
                if (r == 0)
                    item->setTextAlignment(Qt::AlignCenter);
                else if (c >= 1)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (r == last && c >= 1)
                    item->setForeground(QColor(Qt::red));
            }
        }
        const QStringList headings = {QString(), QStringLiteral("Balance"), QStringLiteral("Interest"),
                                      QStringLiteral("Total"), QString()};
        for (int c = 0; c < 5; ++c)
            setCell(grid, 0, c, headings[c]);
    }
    for (int i = 0; i < kCreditKinds; ++i)
        setCell(m_credit, i + 1, 0, creditKindLabel(CreditKind(i)));
    setCell(m_credit, kCreditRows - 1, 0, QStringLiteral("Total CR Bal."));
    setCell(m_debit, m_debit->rowCount() - 1, 0, QStringLiteral("Total DR Bal."));
    m_filling = false;
}

void frmMemberClose::blankFigures()
{
    m_filling = true;
    for (int r = 1; r < kCreditRows; ++r)
        for (int c = 1; c <= kKeyColumn; ++c) {
            QTableWidgetItem* item = cellItem(m_credit, r, c);
            item->setText(QString());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
    m_debit->setRowCount(kLoanRows + 2);
    FormatGrids();
    m_filling = true;
    for (int r = 1; r < m_debit->rowCount(); ++r)
        for (int c = 0; c <= kKeyColumn; ++c) {
            if (c == 0 && r == m_debit->rowCount() - 1)
                continue;
            QTableWidgetItem* item = cellItem(m_debit, r, c);
            item->setText(QString());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
    m_form->setText(QStringLiteral("txtDiffAmt"), QString());
    m_calcMno.clear();
    m_calcDate = QDate();
    m_filling = false;
}

void frmMemberClose::setMemberNo(const QString& mno)
{
    m_form->setText(QStringLiteral("txtMno"), mno);
    guarded(m_session, kScreen, QStringLiteral("MemNo Validate"), [&] { memberLoad(); });
}

void frmMemberClose::memberLoad()
{
    QString mno = m_form->text(QStringLiteral("txtMno")).trimmed();
    if (mno.isEmpty())
        return;
    mno = PadAccountNo(m_session, mno, 6);
    // Another member (or a number that names none) takes the figures off;
    // the member they were worked out for keeps them.
    if (mno != m_calcMno) {
        blankFigures();
        m_form->setText(QStringLiteral("txtName"), QString());
    }
    m_form->setText(QStringLiteral("txtMno"), mno);
    m_form->get<QLineEdit>(QStringLiteral("lblJaminIn"))->setText(QString::number(CountGuarantees(m_session, mno)));
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name, cl_Dt FROM MMMember WHERE Mno = ?"), {mno});
    if (!q.next())
        return;
    m_form->setText(QStringLiteral("txtName"), q.value(0).isNull() ? QString() : q.value(0).toString());
    if (storedDate(q.value(1)).isValid()) {
        Notice(m_session, QStringLiteral("Message"), QStringLiteral("Member Already Closed, You can not close again"),
               MessageIcon::Critical);
        throw Refused(QStringLiteral("member closed"));
    }
}

QDate frmMemberClose::closingDate() const
{
    const std::optional<QDate> d = parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt")));
    return d ? *d : QDate();
}

bool frmMemberClose::closingDateCheck()
{
    const QDate date = closingDate();
    if (!date.isValid()) {
        Notice(m_session, kCaption,
               QStringLiteral("\"%1\" is not a date. Type the closing date as dd/mm/yyyy.")
                   .arg(m_form->text(QStringLiteral("dtpCl_Dt"))));
        return false;
    }
    return CheckDayOpen(m_session, date);
}

void frmMemberClose::CalculateSettlement()
{
    const QString mno = m_form->text(QStringLiteral("txtMno")).trimmed();
    const QDate date = closingDate();
    blankFigures();
    if (mno.isEmpty() || !date.isValid())
        return;
    // Figures are worked out only for a member the register holds.
    if (!m_session.db().query(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {mno}).next())
        return;
    const MemberSettlement s = CalculateMemberSettlement(m_session, mno, date);
    if (s.pendingDividend > 0)
        Notice(m_session, QStringLiteral("Information"), QStringLiteral("Pending Dividand Payment"),
               MessageIcon::Information);

    m_filling = true;
    for (int i = 0; i < kCreditKinds; ++i) {
        const SettlementLine& l = s.credits[size_t(i)];
        const int r = i + 1;
        setCell(m_credit, r, 1, amountText(l.balance));
        setCell(m_credit, r, 2, amountText(l.interest));
        setKeyCell(m_credit, r, l);
        QTableWidgetItem* interest = cellItem(m_credit, r, 2);
        interest->setFlags(l.key.isEmpty() ? interest->flags() & ~Qt::ItemIsEditable
                                           : interest->flags() | Qt::ItemIsEditable);
    }
    // Every open loan is deducted: the grid grows beyond its four rows.
    if (s.loans.size() > kLoanRows) {
        m_debit->setRowCount(int(s.loans.size()) + 2);
        FormatGrids();
        m_filling = true;
    }
    for (int i = 0; i < s.loans.size(); ++i) {
        const SettlementLine& l = s.loans[i];
        const int r = i + 1;
        setCell(m_debit, r, 0, l.label);
        setCell(m_debit, r, 1, amountText(l.balance));
        setCell(m_debit, r, 2, amountText(l.interest));
        setKeyCell(m_debit, r, l);
        QTableWidgetItem* interest = cellItem(m_debit, r, 2);
        interest->setFlags(interest->flags() | Qt::ItemIsEditable);
    }
    m_filling = false;
    m_calcMno = mno;
    m_calcDate = date;
    CalcTotals();
    if (s.loans.size() >= kLoanRows)
        Notice(m_session, QStringLiteral("Information"),
               QStringLiteral("Too Many Loan Given to Single Person it is Highly Risky"), MessageIcon::Information);
    if (!s.problems.isEmpty())
        ShowError(m_session, 0, kScreen, QStringLiteral("CalculateSettlement"), s.problems.join(QLatin1Char('\n')));
}

void frmMemberClose::CalcTotals()
{
    m_filling = true;
    auto totals = [](QTableWidget* grid, int first, int last) {
        double sums[4] = {0, 0, 0, 0};
        for (int r = first; r <= last; ++r) {
            const double s = roundPaise(cellAmount(grid, r, 1) + cellAmount(grid, r, 2));
            setCell(grid, r, 3, s != 0 ? numberText(s) : QString());
            for (int c = 1; c <= 3; ++c)
                sums[c] += cellAmount(grid, r, c);
        }
        for (int c = 1; c <= 3; ++c)
            setCell(grid, last + 1, c, numberText(roundPaise(sums[c])));
        return roundPaise(sums[3]);
    };
    const double credit = totals(m_credit, 1, kCreditRows - 2);
    const double debit = totals(m_debit, 1, m_debit->rowCount() - 2);
    m_form->setText(QStringLiteral("txtDiffAmt"), numberText(roundPaise(credit - debit)));
    m_filling = false;
}

void frmMemberClose::cellEdited(QTableWidget* grid, int row, int column)
{
    if (m_filling || column != 2)
        return;
    QTableWidgetItem* item = grid->item(row, column);
    const QString typed = item->text().trimmed();
    const TypedSign sign = amountSign(grid, column);
    const std::optional<double> amount = parseTypedAmount(typed, sign);
    if (!amount) {
        Notice(m_session, kCaption, QStringLiteral("Interest: \"%1\" %2").arg(typed, typedAmountRefusal(typed, sign)));
        m_filling = true;
        item->setText(item->data(Qt::UserRole).toString());
        m_filling = false;
        return;
    }
    m_filling = true;
    item->setText(typed.isEmpty() ? QString() : numberText(*amount));
    item->setData(Qt::UserRole, item->text());
    m_filling = false;
    CalcTotals();
}

MemberSettlement frmMemberClose::shownSettlement() const
{
    MemberSettlement s;
    s.mno = m_calcMno;
    s.closingDate = m_calcDate;
    auto line = [](const QTableWidget* grid, int r) {
        SettlementLine l;
        l.label = cellText(grid, r, 0);
        l.key = cellText(grid, r, kKeyColumn).trimmed();
        if (const QTableWidgetItem* key = grid->item(r, kKeyColumn))
            l.interestFrom = key->data(kInterestFromRole).toDate();
        if (!cellText(grid, r, 1).isEmpty())
            l.balance = cellAmount(grid, r, 1);
        if (!cellText(grid, r, 2).isEmpty())
            l.interest = cellAmount(grid, r, 2);
        return l;
    };
    for (int i = 0; i < kCreditKinds; ++i)
        s.credits[size_t(i)] = line(m_credit, i + 1);
    for (int r = 1; r < m_debit->rowCount() - 1; ++r)
        if (!cellText(m_debit, r, kKeyColumn).trimmed().isEmpty())
            s.loans << line(m_debit, r);
    return s;
}

void frmMemberClose::cmdClose_Click()
{
    QString mno;
    const bool done = guarded(m_session, kScreen, QStringLiteral("cmdClose"), [&] {
        MemberClosingEntry e;
        e.mno = m_form->text(QStringLiteral("txtMno")).trimmed();
        e.closingDate = closingDate();
        e.shown = shownSettlement();
        e.mode = m_form->text(QStringLiteral("Combo3"));
        e.cashBankHead = m_form->text(QStringLiteral("txtCashBkAc"));
        e.chqNo = m_form->text(QStringLiteral("txtChq_No"));
        e.transferAcNo = m_form->text(QStringLiteral("txtClBalTrAcNo"));
        e.narration = m_form->text(QStringLiteral("txtNarration"));
        PostMemberClosing(m_session, e);
        mno = e.mno;
    });
    if (!done)
        return;
    m_posted = true;
    // The voucher prints once the settlement stands.
    guarded(m_session, kScreen, QStringLiteral("PrintMemberClosingVoucher"),
            [&] { PrintMemberClosingVoucher(m_session, mno); });
    close();
}

void frmMemberClose::modeChosen()
{
    const bool cash = m_form->text(QStringLiteral("Combo3")) != SettlementMode::Saving &&
                      m_form->text(QStringLiteral("Combo3")) != SettlementMode::SpecialSaving;
    for (const char* name : {"txtChq_No", "lblChq_No", "txtCashBkAc", "lblCashBkAc"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(cash);
    for (const char* name : {"txtClBalTrAcNo", "Label13"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(!cash);
}

void frmMemberClose::chequeLeft()
{
    const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = ? ORDER BY Name"),
                                       {cheque ? QStringLiteral("BANK") : QStringLiteral("CASH")});
    m_form->setText(QStringLiteral("txtCashBkAc"), q.next() ? q.value(0).toString().trimmed() : QString());
}

void frmMemberClose::lookupKey(const QString& field)
{
    QString table, ret = QStringLiteral("Name");
    if (field == QLatin1String("txtMno"))
        table = QStringLiteral("MMMember"), ret = QStringLiteral("Mno");
    else if (field == QLatin1String("txtCashBkAc"))
        table = QStringLiteral("Acc_Mast");
    else if (field == QLatin1String("txtNarration"))
        table = QStringLiteral("Co_NrMas");
    else
        return;
    const QString typed = m_form->text(field);
    const QString chosen = ShowLookup(m_session, table, QStringLiteral("Name"), typed, ret);
    if (!chosen.isEmpty() && chosen != typed) {
        m_form->setText(field, chosen.trimmed());
        if (auto* e = m_form->get<QLineEdit>(field)) {
            e->deselect();
            e->setCursorPosition(int(e->text().size()));
        }
    }
}

QWidget* frmMemberClose::showGuarantees()
{
    QWidget* shown = nullptr;
    guarded(m_session, kScreen, QStringLiteral("JaminIn"), [&] {
        shown = openScreen(this, QStringLiteral("frmJaminInDetail"), [this] {
            auto* screen = new frmJaminInDetail(m_session);
            screen->setMemberNo(m_form->text(QStringLiteral("txtMno")).trimmed());
            return screen;
        });
    });
    return shown;
}

bool frmMemberClose::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool lookup = (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) ||
                            key->key() == Qt::Key_PageDown;
        if (lookup) {
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { lookupKey(name); });
            return true;
        }
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && !edit->isReadOnly() && key->modifiers() == (Qt::ControlModifier | Qt::AltModifier) &&
            key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            ApplyGujaratiKey(m_session, *edit, key->key());
            return true;
        }
    }
    // The entry fields show the focus colours while they hold the focus.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        (name == QLatin1String("txtMno") || name == QLatin1String("txtChq_No") ||
         name == QLatin1String("txtCashBkAc") || name == QLatin1String("txtNarration")))
        SetFocusColours(m_session, event->type() == QEvent::FocusIn ? 0 : 1, qobject_cast<QWidget*>(watched));
    if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("lblJaminIn")) {
        showGuarantees();
        return true;
    }
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtMno")) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    if (event->type() == QEvent::FocusOut && !m_checking) {
        m_checking = true;
        bool keep = false;
        if (name == QLatin1String("txtMno")) {
            keep = !guarded(m_session, kScreen, QStringLiteral("MemNo Validate"), [&] { memberLoad(); });
        } else if (name == QLatin1String("dtpCl_Dt")) {
            bool accepted = false;
            guarded(m_session, kScreen, QStringLiteral("Cl_Dt Validate"), [&] { accepted = closingDateCheck(); });
            keep = !accepted;
            if (accepted)
                guarded(m_session, kScreen, QStringLiteral("CalculateSettlement"), [&] { CalculateSettlement(); });
        } else if (name == QLatin1String("txtChq_No")) {
            guarded(m_session, kScreen, QStringLiteral("Chq_No Validate"), [&] { chequeLeft(); });
        }
        m_checking = false;
        if (keep)
            if (auto* w = qobject_cast<QWidget*>(watched))
                KeepRefusedField(w, QApplication::focusWidget());
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmMemberClose(Session& session, QWidget* parent)
{
    return new frmMemberClose(session, parent);
}

} // namespace kovira
