#include "shares/frmShareReg.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "members/MemberRegister.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherRecord.h"
#include "shares/ShareRegister.h"
#include "shares/frmCertPrint.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

const char* const kGridHeadings[] = {"Member No", "Name",    "Date",        "Certificate No", "Start No",
                                     "End No",    "No of Share", "Rate",    "Amount",         "Byback Date",
                                     "Loan No",   "Reg.PNo.",    "UniqNo"};
const int kGridWidths[] = {1155, 3495, 1560, 1155, 1155, 1155, 1155, 1155, 1155, 1560, 1155, 1155, 0};

QtMasterForm::Setup registerSetup()
{
    auto s = QtMasterForm::Setup::overTable(QStringLiteral("frmShareReg"), QStringLiteral("Share Register"),
                                            QStringLiteral("ShareReg"), QStringLiteral("UniqNo"),
                                            QStringLiteral("txtMno"));
    // In the order of the certificates.
    s.query = QStringLiteral("SELECT * FROM ShareReg ORDER BY Sh_Cert_No, UniqNo");
    // The row's key is UniqNo, which no field shows: the member number of a
    // certificate may be corrected.
    s.keyChangeAllowed = true;
    s.lookups.insert(QStringLiteral("txtMno"), {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")});
    s.lookups.insert(QStringLiteral("txtLno"), {QStringLiteral("LoanIndex"), QStringLiteral("Name"), QStringLiteral("Lno")});
    s.changeStatusFields = {"txtSh_Cert_No", "txtSh_Qty", "txtSh_Rate", "txtLno", "txtRegPno"};
    s.controls = {
        {.name = "Label1", .kind = FieldKind::Label, .caption = "Series", .tag = "1"},
        {.name = "opt1", .kind = FieldKind::Option, .caption = "1", .sameRow = true},
        {.name = "opt2", .kind = FieldKind::Option, .caption = "2", .sameRow = true},
        {.name = "dtpSh_Date", .kind = FieldKind::Date, .caption = "Tran. Date", .column = "Sh_Date", .tag = "1",
         .label = "lblTranDate"},
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Mno", .column = "Mno", .width = 6, .tag = "1",
         .label = "lblMno"},
        {.name = "lblAddress", .kind = FieldKind::Display, .caption = "Name", .tag = "2", .label = "lblName",
         .sameRow = true},
        {.name = "txtSh_Cert_No", .kind = FieldKind::Number, .caption = "Cert.No", .column = "Sh_Cert_No",
         .width = 10, .tag = "1", .label = "lblSh_Cert_No"},
        {.name = "lblMName", .kind = FieldKind::Display, .caption = "CsNo", .tag = "2", .label = "lblCsNo",
         .sameRow = true},
        {.name = "txtSh_Qty", .kind = FieldKind::Number, .caption = "Qty", .column = "Sh_Qty", .width = 10,
         .tag = "1", .label = "lblSh_Qty"},
        {.name = "txtSh_F_No", .kind = FieldKind::Number, .caption = "From No", .column = "Sh_F_No", .width = 10,
         .tag = "1", .label = "lblSh_F_No", .sameRow = true},
        {.name = "txtSh_T_No", .kind = FieldKind::Number, .caption = "To No", .column = "Sh_T_No", .width = 10,
         .tag = "1", .label = "lblSh_T_No", .sameRow = true},
        {.name = "txtSh_Rate", .kind = FieldKind::Rate, .caption = "Rate", .column = "Sh_Rate", .width = 10,
         .tag = "1", .label = "lblSh_Rate"},
        {.name = "txtLno", .kind = FieldKind::Text, .caption = "Loan No", .column = "Lno", .width = 6, .tag = "1",
         .label = "lblLno", .sameRow = true},
        {.name = "txtSh_Amt", .kind = FieldKind::Amount, .caption = "Amount", .column = "Sh_Amt", .width = 15,
         .tag = "1", .label = "lblSh_Amt", .noSign = true},
        {.name = "txtRegPno", .kind = FieldKind::Text, .caption = "Reg.PgNo", .column = "RegPNo", .width = 10,
         .tag = "1", .label = "lblRegPno", .sameRow = true},
        {.name = "DGShareReg", .kind = FieldKind::Grid, .width = 13},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "&Print"},
    };
    return s;
}

} // namespace

frmShareReg::frmShareReg(Session& session, QWidget* parent) : QtMasterForm(session, registerSetup(), parent)
{
    m_grid = form().get<QTableWidget>(QStringLiteral("DGShareReg"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headings;
    for (const char* h : kGridHeadings)
        headings << QString::fromLatin1(h);
    m_grid->setHorizontalHeaderLabels(headings);
    // Each column as designed, and wide enough for its heading.
    for (int c = 0; c < 13; ++c)
        m_grid->setColumnWidth(c, std::max(kGridWidths[c] / 15, m_grid->horizontalHeader()->sectionSizeHint(c)));
    m_grid->setColumnHidden(12, true);

    form().get<QRadioButton>(QStringLiteral("opt1"))->setChecked(true);
    for (const char* name : {"opt1", "opt2"}) {
        auto* o = form().get<QRadioButton>(QString::fromLatin1(name));
        const int s = name[3] - '0';
        // A click by the user proposes the series' next certificate number.
        connect(o, &QRadioButton::clicked, this, [this, s] {
            guarded(this->session(), screenName(), QStringLiteral("Series"), [&] { proposeCertificateNo(s); });
        });
    }
    connect(form().get<QLineEdit>(QStringLiteral("txtSh_Rate")), &QLineEdit::textEdited, this,
            [this] { workOutAmount(); });
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] { openCertificatePrinting(); });

    load();
    guarded(session, screenName(), QStringLiteral("Load"), [&] { fillGrid(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous)
            gridChosen(row);
    });
}

int frmShareReg::series() const
{
    return form().get<QRadioButton>(QStringLiteral("opt2"))->isChecked() ? 2 : 1;
}

double frmShareReg::fieldNumber(const QString& field) const
{
    return leadingNumber(form().text(field));
}

void frmShareReg::proposeCertificateNo(int s)
{
    const CertificateProposal p = ProposeCertificate(session().db(), s);
    m_proposedCertNo = QString::number(p.certNo);
    form().setText(QStringLiteral("txtSh_Cert_No"), m_proposedCertNo);
}

void frmShareReg::proposeNumbers()
{
    const CertificateProposal p = ProposeCertificate(session().db(), series());
    m_proposedCertNo = QString::number(p.certNo);
    m_proposedFirstShare = QString::number(p.firstShare);
    form().setText(QStringLiteral("txtSh_Cert_No"), m_proposedCertNo);
    form().setText(QStringLiteral("txtSh_F_No"), m_proposedFirstShare);
}

void frmShareReg::workOutAmount()
{
    form().setText(QStringLiteral("txtSh_Amt"),
                   numberText(CertificateAmount(fieldNumber(QStringLiteral("txtSh_Rate")),
                                                fieldNumber(QStringLiteral("txtSh_Qty")))));
}

void frmShareReg::workOutLastShare()
{
    form().setText(QStringLiteral("txtSh_T_No"),
                   numberText(LastShareNo(fieldNumber(QStringLiteral("txtSh_F_No")),
                                          fieldNumber(QStringLiteral("txtSh_Qty")))));
}

void frmShareReg::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    const QDate d = storedDate(row.value(QStringLiteral("Sh_Date")));
    form().setText(QStringLiteral("dtpSh_Date"), d.isValid() ? d.toString(kDate) : QString());
    const QString mno = row.value(QStringLiteral("Mno")).toString();
    form().setText(QStringLiteral("lblAddress"), GetAccountName(session(), mno, QStringLiteral("MEMB")));
    // Showing a series proposes nothing; a row without one leaves the options.
    const QVariant s = row.value(QStringLiteral("Series"));
    if (!s.isNull() && (s.toInt() == 1 || s.toInt() == 2))
        form().get<QRadioButton>(s.toInt() == 1 ? QStringLiteral("opt1") : QStringLiteral("opt2"))->setChecked(true);
    const QVariant csNo = session().db().scalar(QStringLiteral("SELECT CsNo FROM CsavMast WHERE MemNo = ?"), {mno});
    form().setText(QStringLiteral("lblMName"), csNo.isNull() ? QString() : csNo.toString());
}

void frmShareReg::clearFields()
{
    // The rate of the certificate shown last is offered for the next one.
    const QString rate = form().text(QStringLiteral("txtSh_Rate"));
    const QString address = form().text(QStringLiteral("lblAddress"));
    const QString csNo = form().text(QStringLiteral("lblMName"));
    QtMasterForm::clearFields();
    form().setText(QStringLiteral("txtSh_Rate"), rate);
    form().setText(QStringLiteral("lblAddress"), address);
    form().setText(QStringLiteral("lblMName"), csNo);
    form().setText(QStringLiteral("dtpSh_Date"), session().workingDay().toString(kDate));
    form().get<QRadioButton>(QStringLiteral("opt1"))->setChecked(true);
    m_proposedCertNo.clear();
    m_proposedFirstShare.clear();
}

void frmShareReg::afterAdd()
{
    form().widget(QStringLiteral("opt1"))->setFocus();
}

void frmShareReg::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    row.setValue(QStringLiteral("Series"), series());
}

void frmShareReg::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    if (!adding && storedDate(stored.value(QStringLiteral("Retu_Date"))).isValid()) {
        // A certificate bought back keeps what it held.
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        showRecord(stored);
        throw Refused(QStringLiteral("returned certificate"));
    }
    const qint64 uniqNo = adding ? 0 : stored.value(QStringLiteral("UniqNo")).toLongLong();
    const bool certProposed = adding && !m_proposedCertNo.isEmpty()
                              && form().text(QStringLiteral("txtSh_Cert_No")).trimmed() == m_proposedCertNo;
    const bool sharesProposed = adding && !m_proposedFirstShare.isEmpty()
                                && form().text(QStringLiteral("txtSh_F_No")).trimmed() == m_proposedFirstShare;
    CheckCertificateSave(session(), row, uniqNo, certProposed, sharesProposed);
}

QSqlRecord frmShareReg::writeNew(const QSqlRecord& row)
{
    const bool certProposed = !m_proposedCertNo.isEmpty()
                              && form().text(QStringLiteral("txtSh_Cert_No")).trimmed() == m_proposedCertNo;
    const bool sharesProposed = !m_proposedFirstShare.isEmpty()
                                && form().text(QStringLiteral("txtSh_F_No")).trimmed() == m_proposedFirstShare;
    return InsertCertificate(session(), row, certProposed, sharesProposed);
}

void frmShareReg::writeChanged(const QSqlRecord& stored, const QSqlRecord& row)
{
    RecheckCertificate(session(), row, stored.value(QStringLiteral("UniqNo")).toLongLong());
    // The return date is the refund's or the member closing's, never this screen's.
    rows().updateRow(stored, row, {QStringLiteral("Retu_Date")});
}

bool frmShareReg::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove"))
        return true;
    const auto date = parseTypedDate(form().text(QStringLiteral("dtpSh_Date")));
    bool open = false;
    guarded(session(), screenName(), QStringLiteral("Remove"),
            [&] { open = !date || !date->isValid() || CheckDayOpen(session(), *date); });
    return open;
}

bool frmShareReg::memberCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtMno"));
    if (e->isReadOnly())
        return true;
    if (e->text().trimmed().isEmpty() && addMode())
        return false;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("Mno Validate"), [&] {
        const QString mno = PadAccountNo(session(), e->text(), 6);
        e->setText(mno);
        if (!MemberExists(session().db(), mno)) {
            ShowMessage(session(), 16, MsgOk, QString(), MsgEx2);
            return;
        }
        form().setText(QStringLiteral("lblAddress"), GetAccountName(session(), mno, QStringLiteral("MEMB")));
        fine = true;
    });
    return fine;
}

bool frmShareReg::dateCheck()
{
    return entryDateCheck(QStringLiteral("dtpSh_Date"), QStringLiteral("Sh_Date Validate"));
}

bool frmShareReg::validateField(const QString& name)
{
    if (name == QLatin1String("txtMno"))
        return memberCheck();
    if (name == QLatin1String("dtpSh_Date"))
        return dateCheck();
    // Worked out while the fields are open only: a stored certificate shows
    // what it holds. The quantity and the first share each give the last
    // share, and the quantity with the rate the amount, whichever is left
    // last and however it is left.
    if (name == QLatin1String("txtSh_Qty") || name == QLatin1String("txtSh_F_No")) {
        if (!form().isLocked(name)) {
            workOutLastShare();
            if (name == QLatin1String("txtSh_Qty") && !form().text(QStringLiteral("txtSh_Rate")).trimmed().isEmpty())
                workOutAmount();
        }
        return true;
    }
    if (name == QLatin1String("txtSh_Rate")) {
        if (!form().isLocked(name))
            workOutAmount();
        return true;
    }
    if (name == QLatin1String("txtLno")) {
        auto* e = form().get<QLineEdit>(QStringLiteral("txtLno"));
        if (!e->isReadOnly() && !e->text().trimmed().isEmpty())
            guarded(session(), screenName(), QStringLiteral("Lno Validate"),
                    [&] { e->setText(PadAccountNo(session(), e->text(), 6)); });
        return true;
    }
    return true;
}

bool frmShareReg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("txtSh_Cert_No") && addMode())
        guarded(session(), screenName(), QStringLiteral("Sh_Cert_No GotFocus"), [&] { proposeNumbers(); });
    if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("txtSh_Rate")
        && !form().isLocked(QStringLiteral("txtSh_Rate")))
        workOutAmount();
    return QtMasterForm::eventFilter(watched, event);
}

void frmShareReg::fillGrid()
{
    const QList<QSqlRecord> list = session().db().records(
        QStringLiteral("SELECT a.Mno, m.Name, a.Sh_Date, a.Sh_Cert_No, a.Sh_F_No, a.Sh_T_No, a.Sh_Qty, a.Sh_Rate, "
                       "a.Sh_Amt, a.Retu_Date, a.Lno, a.RegPNo, a.UniqNo FROM ShareReg a INNER JOIN MMMember m "
                       "ON a.Mno = m.Mno ORDER BY a.Sh_Cert_No, a.UniqNo"));
    QSignalBlocker block(m_grid);
    m_grid->setRowCount(int(list.size()));
    for (int r = 0; r < list.size(); ++r) {
        for (int c = 0; c < 13; ++c) {
            const QVariant v = list[r].value(c);
            QString text;
            if (c == 2 || c == 9)
                text = storedDate(v).isValid() ? storedDate(v).toString(kDate) : QString();
            else if (v.isNull())
                text = QString();
            else if (c >= 3 && c <= 8)
                text = numberText(v.toDouble());
            else
                text = v.toString();
            m_grid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

void frmShareReg::gridChosen(int row)
{
    const QTableWidgetItem* key = m_grid->item(row, 12);
    if (!key || rows().isEmpty())
        return;
    if (!findAndShow(QStringLiteral("UniqNo"), key->text().toLongLong()))
        clearFields();  // removed since the grid was filled
}

void frmShareReg::openCertificatePrinting()
{
    guarded(session(), screenName(), QStringLiteral("Print"), [&] {
        QWidget* screen = showSingleScreen(this, QStringLiteral("frmCertPrint"),
                                           [&] { return new frmCertPrint(session()); });
        if (auto* cert = qobject_cast<frmCertPrint*>(screen))
            cert->setCertType(QStringLiteral("Share"));
    });
}

QWidget* openfrmShareReg(Session& session, QWidget* parent)
{
    return new frmShareReg(session, parent);
}

} // namespace kovira
