#include "interest/QtYearVoucher.h"

#include "core/NumberFormat.h"
#include "core/TypedInput.h"

#include <QComboBox>
#include <QHeaderView>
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

QList<ControlSpec> QtYearVoucher::slotControls(int headWidth)
{
    QList<ControlSpec> c;
    for (int n = 1; n <= kVoucherYears; ++n) {
        c << ControlSpec{.name = QStringLiteral("txtYear%1").arg(n), .kind = FieldKind::Combo}
          << ControlSpec{.name = amountName(n), .kind = FieldKind::Display, .width = 12, .sameRow = true,
                         .alignRight = true}
          << ControlSpec{.name = headName(n), .kind = FieldKind::Display, .width = headWidth, .sameRow = true};
    }
    return c;
}

QtYearVoucher::QtYearVoucher(QtForm& form, QWidget* screen, std::function<void(int)> yearChanged)
    : m_form(form)
    , m_screen(screen)
    , m_grid(form.get<QTableWidget>(QStringLiteral("MSFlexGrid1")))
{
    for (int n = 1; n <= kVoucherYears; ++n) {
        QComboBox* box = slot(n);
        box->setEditable(true);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000-00000")) + 40);
        QObject::connect(box, &QComboBox::currentTextChanged, screen, [yearChanged, n] { yearChanged(n); });
    }
}

QComboBox* QtYearVoucher::slot(int n) const
{
    return m_form.get<QComboBox>(QStringLiteral("txtYear%1").arg(n));
}

QStringList QtYearVoucher::years() const
{
    QStringList years;
    for (int n = 1; n <= kVoucherYears; ++n)
        years << slot(n)->currentText().trimmed();
    return years;
}

void QtYearVoucher::SetYearGridHeadings()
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

void QtYearVoucher::FillYearGrid(const QList<VoucherYear>& years)
{
    SetYearGridHeadings();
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
        item->setBackground(m_screen->palette().button());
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

void QtYearVoucher::showVoucher(const YearVoucher& v, const QList<double>& amounts, const QStringList& heads)
{
    m_form.setText(QStringLiteral("txtVouNo"), QString::number(v.vouNo));
    m_form.setText(QStringLiteral("dtpTranDate"), v.date.isValid() ? v.date.toString(kDate) : QString());
    m_form.setText(QStringLiteral("txtChq_No"), v.chqNo);
    m_form.setText(QStringLiteral("txtDr_Ac"), v.payingHead);
    m_form.setText(QStringLiteral("txtNarration"), v.narration);
    for (int i = 0; i < v.years.size() && i < kVoucherYears; ++i) {
        QSignalBlocker block(slot(i + 1));
        slot(i + 1)->setEditText(v.years[i]);
        m_form.setText(amountName(i + 1), numberText(amounts[i]));
        m_form.setText(headName(i + 1), heads[i]);
    }
    showTotal();
}

void QtYearVoucher::readVoucher(YearVoucher& v) const
{
    v.vouNo = parseTypedInteger(m_form.text(QStringLiteral("txtVouNo"))).value_or(-1);
    v.date = parseTypedDate(m_form.text(QStringLiteral("dtpTranDate"))).value_or(QDate());
    v.years = years();
    v.chqNo = m_form.text(QStringLiteral("txtChq_No"));
    v.payingHead = m_form.text(QStringLiteral("txtDr_Ac"));
    v.narration = m_form.text(QStringLiteral("txtNarration"));
}

void QtYearVoucher::showTotal()
{
    double total = 0;
    for (int n = 1; n <= kVoucherYears; ++n)
        total += parseTypedAmount(m_form.text(amountName(n))).value_or(0);
    m_form.setText(QStringLiteral("lblTotalAmt"), numberText(roundPaise(total)));
}

void QtYearVoucher::clearSlots()
{
    for (int n = 1; n <= kVoucherYears; ++n) {
        QSignalBlocker block(slot(n));
        slot(n)->clear();
        slot(n)->setEditText(QString());
        m_form.setText(amountName(n), QString());
        m_form.setText(headName(n), QString());
    }
    m_form.setText(QStringLiteral("lblTotalAmt"), QString());
}

void QtYearVoucher::clear(const QDate& workingDate)
{
    for (const char* name : {"txtVouNo", "txtChq_No", "txtDr_Ac", "txtNarration"})
        m_form.setText(QString::fromLatin1(name), QString());
    m_form.setText(QStringLiteral("dtpTranDate"), workingDate.toString(kDate));
    m_account.clear();
    clearSlots();
    SetYearGridHeadings();
}

} // namespace kovira
