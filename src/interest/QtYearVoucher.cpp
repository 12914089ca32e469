#include "interest/QtYearVoucher.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "forms/QtFormControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QString amountName(int n)
{
    return QStringLiteral("lblAmt%1").arg(n);
}

QString headName(int n)
{
    return QStringLiteral("lblDivAcHead%1").arg(n);
}

} // namespace

QtMasterForm::Setup QtYearVoucher::setup(const Kind& kind)
{
    const YearVoucherBook& book = *kind.book;
    Setup s;
    s.screenName = kind.screenName;
    s.caption = book.title;
    s.table = book.table;
    s.keyColumns = {book.vouNo};
    s.query = yearVoucherNumbersQuery(book);
    s.keyField = QStringLiteral("txtMno");
    s.focusColours = kind.focusColours;
    s.lookups = {{QStringLiteral("txtMno"), kind.account},
                 {QStringLiteral("txtDr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
                 {QStringLiteral("txtNarration"),
                  {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}}};
    s.changeStatusFields = {QStringLiteral("txtName"), QStringLiteral("txtVouNo"), QStringLiteral("txtChq_No"),
                            QStringLiteral("txtDr_Ac"), QStringLiteral("txtNarration")};
    QList<ControlSpec>& c = s.controls;
    c << kind.lead;
    for (int n = 1; n <= kVoucherYears; ++n) {
        c << ControlSpec{.name = QStringLiteral("txtYear%1").arg(n), .kind = FieldKind::Combo, .editable = true}
          << ControlSpec{.name = amountName(n), .kind = FieldKind::Display, .width = 12, .sameRow = true,
                         .alignRight = true}
          << ControlSpec{.name = headName(n), .kind = FieldKind::Display, .width = kind.headWidth, .sameRow = true};
    }
    c << ControlSpec{.name = "lblTotalAmt", .kind = FieldKind::Display, .caption = "Total", .width = 12,
                     .label = "txtTot", .alignRight = true}
      << ControlSpec{.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10,
                     .label = "lblChq_No"}
      << ControlSpec{.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50,
                     .label = kind.payingHeadLabel}
      << ControlSpec{.name = "txtNarration", .kind = kind.narrationKind, .caption = "Narration",
                     .width = kind.narrationWidth, .label = "lblNarration"}
      << ControlSpec{.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3};
    c << kind.buttons;
    return s;
}

QtYearVoucher::QtYearVoucher(Session& session, const Kind& kind, QWidget* parent)
    : QtMasterForm(session, setup(kind), parent)
    , m_kind(kind)
    , m_grid(form().get<QTableWidget>(QStringLiteral("MSFlexGrid1")))
{
    for (int n = 1; n <= kVoucherYears; ++n) {
        QComboBox* box = slot(n);
        SayWhereListIsFilled(box, book().years);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000-00000")) + 40);
        connect(box, &QComboBox::currentTextChanged, this, [this, n] { yearChanged(n); });
    }
    if (m_kind.printer)
        connect(form().get<QPushButton>(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] {
            guarded(this->session(), screenName(), QStringLiteral("Print"), [&] {
                const qint64 no = parseTypedInteger(form().text(QStringLiteral("txtVouNo"))).value_or(0);
                m_kind.printer(this->session(), double(no));
            });
        });
    SetUpYearGrid();
    clearSlots();
}

void QtYearVoucher::loadVouchers(qint64 vouNo)
{
    load();
    if (vouNo > 0)
        findAndShow(book().vouNo, double(vouNo));
}

QComboBox* QtYearVoucher::slot(int n) const
{
    return form().get<QComboBox>(QStringLiteral("txtYear%1").arg(n));
}

QString QtYearVoucher::account() const
{
    return form().text(QStringLiteral("txtMno")).trimmed();
}

qint64 QtYearVoucher::storedVouNo(const QSqlRecord& row) const
{
    return qint64(row.value(book().vouNo).toDouble());
}

void QtYearVoucher::SetUpYearGrid()
{
    m_grid->setRowCount(0);
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels({"Year", "Amount", "Paid Date"});
    const QList<int> twips{1550, 1050, 1550};
    for (int c = 0; c < twips.size(); ++c)
        m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("color: rgb(0, 0, 255); font-weight: bold; font-family: Arial; font-size: 10pt;"));
}

void QtYearVoucher::FillYearGrid(const QString& acNo)
{
    const QList<VoucherYear> years = accountYears(session().db(), book(), acNo);
    SetUpYearGrid();
    m_grid->setRowCount(int(years.size()) + 2);
    double total = 0;
    for (int r = 0; r < years.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(years[r].year));
        m_grid->setItem(r, 1, new QTableWidgetItem(numberText(years[r].amount)));
        m_grid->setItem(r, 2, new QTableWidgetItem(years[r].paid.isValid() ? years[r].paid.toString(kDate) : QString()));
        total += years[r].amount;
    }
    const int totalRow = int(years.size()) + 1;
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(c == 1 ? numberText(roundPaise(total)) : QString());
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setForeground(QColor(0, 0, 255));
        item->setBackground(palette().button());
        m_grid->setItem(totalRow, c, item);
    }
    m_grid->setRowCount(totalRow + 2);
}

void QtYearVoucher::holdAccount(const QString& acNo)
{
    if (acNo != m_account)
        clearSlots();
    m_account = acNo;
}

void QtYearVoucher::offerYears(const QStringList& years)
{
    for (int n = 1; n <= kVoucherYears; ++n) {
        QSignalBlocker block(slot(n));
        const QString typed = slot(n)->currentText();
        slot(n)->clear();
        slot(n)->addItems(years);
        slot(n)->setEditText(typed);
    }
}

void QtYearVoucher::showVoucher(const StoredYearVoucher& stored)
{
    const YearVoucher& v = stored.voucher;
    form().setText(QStringLiteral("txtVouNo"), QString::number(v.vouNo));
    form().setText(QStringLiteral("dtpTranDate"), v.date.isValid() ? v.date.toString(kDate) : QString());
    form().setText(QStringLiteral("txtChq_No"), v.chqNo);
    form().setText(QStringLiteral("txtDr_Ac"), v.payingHead);
    form().setText(QStringLiteral("txtNarration"), v.narration);
    for (int i = 0; i < v.years.size() && i < kVoucherYears; ++i) {
        QSignalBlocker block(slot(i + 1));
        slot(i + 1)->setEditText(v.years[i]);
        form().setText(amountName(i + 1), numberText(stored.amounts[i]));
        form().setText(headName(i + 1), stored.heads[i]);
    }
    showTotal();
}

void QtYearVoucher::readVoucher(YearVoucher& v) const
{
    v.vouNo = parseTypedInteger(form().text(QStringLiteral("txtVouNo"))).value_or(-1);
    v.date = parseTypedDate(form().text(QStringLiteral("dtpTranDate"))).value_or(QDate());
    for (int n = 1; n <= kVoucherYears; ++n)
        v.years << slot(n)->currentText().trimmed();
    v.chqNo = form().text(QStringLiteral("txtChq_No"));
    v.payingHead = form().text(QStringLiteral("txtDr_Ac"));
    v.narration = form().text(QStringLiteral("txtNarration"));
}

void QtYearVoucher::showTotal()
{
    double total = 0;
    for (int n = 1; n <= kVoucherYears; ++n)
        total += parseTypedAmount(form().text(amountName(n))).value_or(0);
    form().setText(QStringLiteral("lblTotalAmt"), numberText(roundPaise(total)));
}

void QtYearVoucher::clearSlots()
{
    // Until an account is entered the years offered are those with anything
    // unpaid in the book.
    QStringList years;
    guarded(session(), screenName(), QStringLiteral("Years"),
            [&] { years = unpaidYears(session().db(), book(), QString()); });
    for (int n = 1; n <= kVoucherYears; ++n) {
        QSignalBlocker block(slot(n));
        slot(n)->clear();
        slot(n)->addItems(years);
        slot(n)->setCurrentIndex(-1);
        slot(n)->setEditText(QString());
        form().setText(amountName(n), QString());
        form().setText(headName(n), QString());
    }
    form().setText(QStringLiteral("lblTotalAmt"), QString());
}

void QtYearVoucher::showRecord(const QSqlRecord& row)
{
    clearFields();
    const std::optional<StoredYearVoucher> stored = readYearVoucher(session().db(), book(), storedVouNo(row));
    if (!stored)
        return;
    holdAccount(stored->acNo);
    form().setText(QStringLiteral("txtMno"), stored->acNo);
    form().setText(QStringLiteral("txtName"), GetAccountName(session(), stored->acNo, book().accountKind));
    showStored(*stored);
    showVoucher(*stored);
    FillYearGrid(stored->acNo);
}

void QtYearVoucher::clearFields()
{
    for (const QString& name : QStringList{QStringLiteral("txtMno"), QStringLiteral("txtName")} + m_kind.ownFields)
        form().setText(name, QString());
    for (const char* name : {"txtVouNo", "txtChq_No", "txtDr_Ac", "txtNarration"})
        form().setText(QString::fromLatin1(name), QString());
    form().setText(QStringLiteral("dtpTranDate"), session().WorkingDate.toString(kDate));
    m_account.clear();
    clearSlots();
    SetUpYearGrid();
}

void QtYearVoucher::yearChanged(int n)
{
    guarded(session(), screenName(), QStringLiteral("Year"), [&] {
        const QString year = slot(n)->currentText().trimmed();
        const QString acNo = account();
        if (year.isEmpty()) {
            form().setText(amountName(n), QString());
            form().setText(headName(n), QString());
        } else {
            form().setText(amountName(n), numberText(yearAmount(session().db(), book(), acNo, year)));
            form().setText(headName(n), yearHead(session().db(), book(), acNo, year));
        }
        showTotal();
        changeStatus();
    });
}

bool QtYearVoucher::checkAccount()
{
    QString acNo = account();
    if (acNo.isEmpty())
        return !addMode();
    bool ok = true;
    guarded(session(), screenName(), m_kind.accountStep, [&] {
        acNo = PadAccountNo(session(), acNo, 6);
        if (acNo.isEmpty()) {
            ok = false;
            return;
        }
        form().setText(QStringLiteral("txtMno"), acNo);
        holdAccount(acNo);
        form().setText(QStringLiteral("txtName"), GetAccountName(session(), acNo, book().accountKind));
        offerYears(unpaidYears(session().db(), book(), acNo));
        FillYearGrid(acNo);
    });
    return ok;
}

bool QtYearVoucher::validateField(const QString& name)
{
    if (name == QLatin1String("txtMno"))
        return checkAccount();
    if (name == QLatin1String("dtpTranDate"))
        return entryDateCheck(name, QStringLiteral("Tran. Date"));
    if (name == QLatin1String("txtChq_No")) {
        // A cheque is paid from the bank, anything else from the cash.
        guarded(session(), screenName(), QStringLiteral("Cheque"), [&] {
            const bool cheque = !form().text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
            form().setText(QStringLiteral("txtDr_Ac"), defaultPayingHead(cheque));
        });
        return true;
    }
    if (name == QLatin1String("txtDr_Ac")) {
        if (fieldsLocked())
            return true;
        return HeadExists(session(), form().text(QStringLiteral("txtDr_Ac")).trimmed());
    }
    return true;
}

void QtYearVoucher::afterAdd()
{
    m_proposedVouNo = NumberSeries::propose(session().db(), yearVoucherSeries(book()));
    form().setText(QStringLiteral("txtVouNo"), QString::number(m_proposedVouNo));
}

void QtYearVoucher::fillRecord(QSqlRecord& row)
{
    // The key of a stored voucher stays; a new one's number is taken at save.
    if (addMode())
        row.setValue(book().vouNo, QVariant());
}

void QtYearVoucher::checkRow(const QSqlRecord&, const QSqlRecord&, bool adding)
{
    const QString typed = form().text(QStringLiteral("txtVouNo"));
    if (!adding && !m_kind.resaveRefusal.isEmpty())
        refuseWithNotice(session(), book().title, m_kind.resaveRefusal.arg(typed.trimmed()));
    YearVoucher v;
    readVoucher(v);
    if (v.vouNo < 0)
        refuseWithNotice(session(), book().title, QStringLiteral("The voucher number \"%1\" is not a number.").arg(typed));
    if (!adding && v.vouNo != storedVouNo(rows().current()))
        refuseWithNotice(session(), book().title, QStringLiteral("The number of a stored voucher cannot be changed."));
}

QSqlRecord QtYearVoucher::writeNew(const QSqlRecord& row)
{
    m_savedVouNo = saveVoucher(0);
    QSqlRecord saved = row;
    saved.setValue(book().vouNo, double(m_savedVouNo));
    return saved;
}

void QtYearVoucher::writeChanged(const QSqlRecord& stored, const QSqlRecord&)
{
    // A voucher that is never saved again is refused by checkRow first.
    if (m_kind.resaveRefusal.isEmpty())
        m_savedVouNo = saveVoucher(storedVouNo(stored));
}

void QtYearVoucher::removeRow(const QSqlRecord& stored)
{
    removeVoucher(storedVouNo(stored));
}

void QtYearVoucher::afterSaved(bool)
{
    // Every voucher saved is printed.
    if (m_kind.printer)
        guarded(session(), screenName(), QStringLiteral("Update"),
                [&] { m_kind.printer(session(), double(m_savedVouNo)); });
}

} // namespace kovira
