#include "books/frmDaybook.h"

#include "core/StringHelpers.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "core/Language.h"
#include "forms/QtLanguage.h"
#include "forms/QtVoucherDrillDown.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "platform/db/StoredDate.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDaybook");
const QString kShownDate = QStringLiteral("dd/MM/yyyy");

struct LedgerKind {
    const char* gtp;
    const char* caption;    // nullptr: the design caption stays
    const char* labelKey;   // nullptr: the account caption stays
    const char* label;      // the account caption while the language file has none
};

const LedgerKind kKinds[] = {
    {"G", "General Ledger", "lblAcName", "A/c Name"},
    {"LOAN", "Loan Ledger", "lblLno", "Loan No"},
    {"SAVE", "Saving Ledger", "lblSno", "A/c No"},
    {"OMSV", "Other Misc. Saving Ledger", "lblSno", "A/c No"},
    {"DSAV", "Dividend Saving Ledger", "lblSno", "A/c No"},
    {"MEMB", "Member Ledger", "lblMno", "Member No"},
    {"NIDH", nullptr, nullptr, nullptr},
    {"CSAV", "Compulsory Saving Ledger", "lblCsNo", "A/c No"},
    {"PIPG", "Daily Deposit Ledger", "lblNum", "A/c No"},
    {"PIMA", nullptr, nullptr, nullptr},
    {"FIXD", "Fixed Deposit Ledger", "lblFdNo", "Receipt No"},
};

// The writer codes whose entry screens a ledger line opens.
const QSet<QString>& ledgerVoucherCodes()
{
    static const QSet<QString> codes{"BENT", "RCPT", "NEWL", "MEMB", "LOAN", "DLON", "CSAV", "SAVE",
                                     "OMSV", "DSAV", "FIXD", "PIMA", "CASH", "BANK", "JRNL"};
    return codes;
}

// The master row of an account: its holder's name and opening day.
struct Holder {
    QString name;
    QDate opened;
};

std::optional<Holder> readHolder(Session& session, const QString& sql, const QVariantList& params)
{
    const QList<QSqlRecord> rows = session.db().records(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return Holder{rows.first().value(0).toString(), storedDate(rows.first().value(1))};
}

std::optional<Holder> accountHolder(Session& session, const QString& kind, const QString& acNo)
{
    if (kind == QLatin1String("LOAN")) {
        const QList<QSqlRecord> loan = session.db().records(
            QStringLiteral("SELECT FrmType, FrmAcNo, SecDate FROM LoanMast WHERE Lno = ?"), {acNo});
        if (loan.isEmpty())
            return std::nullopt;
        const QString frmType = UpperKeyLetters(loan.first().value(0).toString().trimmed());
        const QString frmAcNo = loan.first().value(1).toString();
        QList<QSqlRecord> name;
        if (frmType == QLatin1String("PIPG"))
            name = session.db().records(QStringLiteral("SELECT Name FROM PipdaMas WHERE Num = ?"), {frmAcNo});
        else if (frmType == QLatin1String("FIXD"))
            name = session.db().records(QStringLiteral("SELECT Name FROM vwFDList WHERE FdrNo = ?"), {frmAcNo});
        else
            name = session.db().records(QStringLiteral("SELECT Name FROM LoanIndex WHERE Lno = ?"), {acNo});
        if (name.isEmpty())
            return std::nullopt;
        return Holder{name.first().value(0).toString(), storedDate(loan.first().value(2))};
    }
    // The master of each kind: fixed names of this program, never typed.
    static const QHash<QString, QString> masters{
        {"SAVE", "SELECT Name, Op_Dt FROM SaveMast WHERE Sno = ?"},
        {"OMSV", "SELECT Name, Op_Dt FROM OMSaveMast WHERE Sno = ?"},
        {"DSAV", "SELECT Name, Op_Dt FROM DSaveMast WHERE Sno = ?"},
        {"MEMB", "SELECT Name, Op_Dt FROM MMMember WHERE Mno = ?"},
        {"NIDH", "SELECT Name, Op_Dt FROM MMMember WHERE Mno = ?"},
        {"CSAV", "SELECT Name, Op_Dt FROM vwCsDetail WHERE CsNo = ?"},
        {"PIPG", "SELECT Name, Op_Dt FROM PipdaMas WHERE Num = ?"},
        {"PIMA", "SELECT Name, Op_Dt FROM PimaMast WHERE Num = ?"},
        {"FIXD", "SELECT m.Name, f.Fd_Date FROM FDMaster f INNER JOIN FDMember m ON m.AcNo = f.AcNo "
                 "WHERE f.FdrNo = ?"},
    };
    const auto it = masters.constFind(kind);
    if (it == masters.constEnd())
        return std::nullopt;
    return readHolder(session, it.value(), {acNo});
}

QString fieldText(const QVariant& v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? numberText(d) : v.toString().trimmed();
}

// The summary line of a loan or a fixed deposit; empty when there is no row.
QString summaryLine(Session& session, const QString& kind, const QString& acNo)
{
    const bool gujarati = session.isGujarati();
    if (kind == QLatin1String("LOAN")) {
        const QList<QSqlRecord> r = session.db().records(
            QStringLiteral("SELECT LoanAmt, InstAmt, SecDate, LimitMonth FROM LoanMast WHERE Lno = ?"), {acNo});
        if (r.isEmpty())
            return {};
        const QDate sec = storedDate(r.first().value(2));
        const QDate maturity = sec.isValid() ? sec.addMonths(int(r.first().value(3).toDouble())) : QDate();
        return (gujarati ? QStringLiteral("LON RKM : ") : QStringLiteral("Loan Amt : ")) + fieldText(r.first().value(0)) +
               (gujarati ? QStringLiteral("   HpTO : ") : QStringLiteral("   Inst.Amt : ")) + fieldText(r.first().value(1)) +
               (gujarati ? QStringLiteral("   PaKTI TaRIk : ") : QStringLiteral("   Matu.Date : ")) +
               maturity.toString(kShownDate);
    }
    if (kind == QLatin1String("FIXD")) {
        const QList<QSqlRecord> r = session.db().records(
            QStringLiteral("SELECT Fd_Amt, Matu_Amt, Matu_Date FROM FDMaster WHERE FdrNo = ?"), {acNo});
        if (r.isEmpty())
            return {};
        return (gujarati ? QStringLiteral("FI.DI.RKM : ") : QStringLiteral("FD Amt : ")) + fieldText(r.first().value(0)) +
               (gujarati ? QStringLiteral("   PaKTI RKM : ") : QStringLiteral("   Matu.Amt : ")) +
               fieldText(r.first().value(1)) +
               (gujarati ? QStringLiteral("   PaKTI TaRIk : ") : QStringLiteral("   Matu.Date : ")) +
               storedDate(r.first().value(2)).toString(kShownDate);
    }
    return {};
}

} // namespace

frmDaybook::frmDaybook(Session& session, QWidget* parent, const QString& Gtp) : QtLedgerScreen(session, parent)
{
    buildForm(kScreen, QStringLiteral("Day Book/ Ledger"),
              {
                  {.name = "txtAcName", .kind = FieldKind::Text, .caption = "Cash A/c", .width = 50, .tag = "2",
                   .label = "lblCashAc"},
                  {.name = "txtName", .kind = FieldKind::Display, .tag = "2", .sameRow = true},
                  {.name = "txtOp_Dt", .kind = FieldKind::Display, .caption = "Opened", .tag = "1", .sameRow = true},
                  {.name = "lblAddress", .kind = FieldKind::Label, .tag = "2"},
                  {.name = "lblDetail", .kind = FieldKind::Label, .tag = "1"},
                  {.name = "fraPeriod", .kind = FieldKind::Frame},
                  {.name = "optDetail", .kind = FieldKind::Option, .caption = "Detail", .sameRow = true},
                  {.name = "optSummary", .kind = FieldKind::Option, .caption = "Summary", .sameRow = true},
                  {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
                  {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Go"},
                  {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
                  {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
              },
              QStringLiteral("fraPeriod"));
    m_from->installEventFilter(this);

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {1650, 4005, 1650, 1650, 1650};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, widths[c] / 15);
    // The entry's number, which a double-click opens: kept, never shown.
    m_grid->setColumnHidden(5, true);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openVoucher(row); });

    auto* account = m_form->get<QLineEdit>(QStringLiteral("txtAcName"));
    account->installEventFilter(this);
    connect(account, &QLineEdit::editingFinished, this, [this] { validateAccount(); });
    m_form->get<QRadioButton>(QStringLiteral("optDetail"))->setChecked(true);
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != account)
            e->installEventFilter(this);

    guarded(session, kScreen, QStringLiteral("Load"), [&] { ApplyLanguage(session, *this); });
    SetLedgerHeading();
    setGtp(Gtp);
}

frmDaybook::~frmDaybook() = default;

QString frmDaybook::text(const char* name) const
{
    return m_form->text(QString::fromLatin1(name));
}

void frmDaybook::setText(const char* name, const QString& value)
{
    if (auto* l = m_form->get<QLabel>(QString::fromLatin1(name)))
        l->setText(value);
    else
        m_form->setText(QString::fromLatin1(name), value);
}

void frmDaybook::SetLedgerHeading()
{
    const char* keys[] = {"lblDate", "lblDescription", "lblCr_Amt", "lblDr_Amt", "lblBalance"};
    for (int c = 0; c < int(std::size(keys)); ++c)
        SetHeading(m_session, *m_grid, c, LanguageCaption(m_session, QString::fromLatin1(keys[c])));
    SetHeading(m_session, *m_grid, int(std::size(keys)), LanguageText{});
    m_grid->setFont(m_session.Font1);
}

void frmDaybook::setGtp(const QString& gtp)
{
    m_gtp = gtp;
    auto* account = m_form->get<QLineEdit>(QStringLiteral("txtAcName"));
    const bool head = gtp == kHeadLedger;
    for (const char* n : {"txtName", "txtOp_Dt", "lblAddress"})
        m_form->widget(QString::fromLatin1(n))->setVisible(!head);
    m_form->widget(QStringLiteral("lblDetail"))->setVisible(gtp == QLatin1String("LOAN") || gtp == QLatin1String("FIXD"));
    setText("lblDetail", QString());
    for (const char* n : {"optDetail", "optSummary"})
        m_form->widget(QString::fromLatin1(n))->setVisible(gtp == QLatin1String("PIPG"));
    if (gtp.isEmpty())
        return;
    for (const LedgerKind& k : kKinds) {
        if (gtp != QLatin1String(k.gtp))
            continue;
        if (k.caption)
            setWindowTitle(QString::fromLatin1(k.caption));
        if (k.labelKey) {
            setText("lblCashAc",
                    LanguageCaption(m_session, QString::fromLatin1(k.labelKey), QString::fromLatin1(k.label)).text);
        }
        account->clear();
    }
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] { m_printType = ledgerPrintType(m_session, gtp); });
}

void frmDaybook::showAccountHeader()
{
    if (m_gtp == kHeadLedger || m_gtp.isEmpty())
        return;
    const std::optional<Holder> holder = accountHolder(m_session, m_gtp, text("txtAcName"));
    // An account without a master row shows no holder rather than the last one's.
    setText("txtName", holder ? holder->name : QString());
    setText("txtOp_Dt", holder && holder->opened.isValid() ? holder->opened.toString(kShownDate) : QString());
}

void frmDaybook::validateAccount()
{
    if (m_gtp == kHeadLedger || m_gtp.isEmpty())
        return;
    guarded(m_session, kScreen, QStringLiteral("Account"), [&] {
        const QString acNo = PadAccountNo(m_session, text("txtAcName"), 6);
        setText("txtAcName", acNo);
        if (!acNo.isEmpty() && acNo.size() != 6)
            return;  // refused: message 2 was shown
        showAccountHeader();
        QString address = GetAccountAddress(m_session, acNo, m_gtp);
        address.replace(QStringLiteral("\r\n"), QStringLiteral(", ")).replace(QLatin1Char('\n'), QStringLiteral(", "));
        setText("lblAddress", address);
        if (m_gtp == QLatin1String("LOAN") || m_gtp == QLatin1String("FIXD"))
            setText("lblDetail", summaryLine(m_session, m_gtp, acNo));
    });
}

void frmDaybook::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("View Command"), [&] {
        if (m_gtp != kHeadLedger && (text("txtName").isEmpty() || text("txtOp_Dt").isEmpty()))
            showAccountHeader();
        LedgerRequest request;
        request.kind = m_gtp;
        request.account = text("txtAcName").trimmed();
        request.from = m_from->date();
        request.to = m_to->date();
        request.detail = m_form->get<QRadioButton>(QStringLiteral("optDetail"))->isChecked();
        if (!periodAccepted())
            return;
        m_lines = buildLedger(m_session, request);
        m_shown = request;
        m_shownName = text("txtName");
        FillLedgerGrid();
    });
}

void frmDaybook::FillLedgerGrid()
{
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_lines.size()));
    QFont font(QStringLiteral("System"), 10);
    if (m_session.isGujarati())
        font = m_session.Font2;
    m_grid->setFont(font);
    m_grid->horizontalHeader()->setFont(font);
    for (int r = 0; r < m_lines.size(); ++r) {
        const LedgerLine& l = m_lines[r];
        const QStringList cells{l.dateText(), l.particulars, l.crText(), l.drText(), l.balanceText(),
                                l.rno ? QString::number(l.rno) : QString()};
        const bool blue = l.kind == LedgerLineKind::Opening || l.kind == LedgerLineKind::Total ||
                          l.kind == LedgerLineKind::Closing;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2 && c <= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (blue)
                item->setForeground(QColor(0, 0, 255));
            if (c == 1 && l.englishParticulars)
                item->setFont(EnglishCaptionFont(m_session, font));
            m_grid->setItem(r, c, item);
        }
        m_grid->setRowHeight(r, 300 / 15);
    }
    if (m_lines.size() > 1)
        m_grid->setCurrentCell(0, 1);
}

void frmDaybook::openVoucher(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    const LedgerLine line = m_lines[row];
    guarded(m_session, kScreen, QStringLiteral("Open Voucher"), [&] {
        if (m_shown.kind == kHeadLedger) {
            if (line.date.isValid())
                openDayBook(m_session, this, line.date);
        } else if (m_shown.kind != QLatin1String("PIPG") && line.rno != 0) {
            kovira::openVoucher(m_session, this, line.rno, ledgerVoucherCodes());
        }
    });
}

void frmDaybook::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print Command"), [&] {
        if (m_lines.isEmpty()) {
            Notice(m_session, windowTitle(), QStringLiteral("There is no ledger to print yet: press Go first."),
                   MessageIcon::Information);
            return;
        }
        LedgerPrintHeading heading;
        heading.kind = m_shown.kind;
        heading.printType = m_printType;
        heading.accountLabel = m_form->get<QLabel>(QStringLiteral("lblCashAc"))->text();
        heading.account = m_shown.account;
        heading.holderName = m_shownName;
        heading.from = m_shown.from;
        heading.to = m_shown.to;
        m_session.dlg().previewReport(ledgerPrintout(m_session, m_lines, heading, ledgerTextWidth(m_session)));
    });
}

void frmDaybook::lookupAccount()
{
    guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
        const QString typed = text("txtAcName");
        const QString chosen = m_gtp == kHeadLedger
                                   ? ShowLookup(m_session, QStringLiteral("Acc_Mast"), QStringLiteral("Name"), typed,
                                                QStringLiteral("Name"))
                                   : ShowLookup(m_session, m_tabName, m_serFild, typed, m_retFild);
        if (!chosen.isEmpty())
            setText("txtAcName", chosen);
    });
}

bool frmDaybook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_from && event->type() == QEvent::FocusOut)
        refuseLaterDay(m_from);
    if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && field->objectName() == QLatin1String("txtAcName") &&
            ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown)) {
            lookupAccount();
            return true;
        }
        if (field && mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z &&
            !field->isReadOnly()) {
            ApplyGujaratiKey(m_session, *field, k->key());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmDaybook(Session& session, QWidget* parent)
{
    return new frmDaybook(session, parent);
}

} // namespace kovira
