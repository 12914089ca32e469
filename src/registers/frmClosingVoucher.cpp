#include "registers/frmClosingVoucher.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherPrinters.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmClosingVoucher");
const QString kDate = QStringLiteral("dd/MM/yyyy");

struct KindLookup {
    const char* kind;
    const char* caption;
    const char* source;   // the lookup list; none for a saving account
    const char* returned;
    bool withText;        // the lookup starts from what was typed
};

const KindLookup kKinds[] = {
    {"PIPG", "Daily Deposit Closing Voucher", "PipdaMas", "Num", true},
    {"PIMA", "Monthly Deposit Closing Voucher", "PimaMast", "Num", true},
    {"FIXD", "Fixed Deposit Closing Voucher", "vwFDList", "FdrNo", false},
    {"LOAN", "Loan Closing Voucher", "LoanIndex", "Lno", true},
    {"MEMB", "Closing Voucher", "ShareIndex", "Mno", true},
    {"SAVE", "Closing Voucher", nullptr, nullptr, false},
};

const KindLookup* kindOf(const QString& vType)
{
    for (const KindLookup& k : kKinds)
        if (vType == QLatin1String(k.kind))
            return &k;
    return nullptr;
}

} // namespace

frmClosingVoucher::frmClosingVoucher(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Closing Voucher"),
        {
            {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "Ac.No", .width = 6, .label = "lblAcNo"},
            {.name = "lblMName", .kind = FieldKind::Display, .caption = "Name", .width = 40, .label = "Label1",
             .sameRow = true},
            {.name = "dtpCl_Dt", .kind = FieldKind::Date, .caption = "Closing Date", .label = "lblCl_Dt"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        });
    m_form->widget(QStringLiteral("txtAcNo"))->installEventFilter(this);
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { printVoucher(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
    setVType(QString());
}

frmClosingVoucher::~frmClosingVoucher()
{
    if (QWidget* acNo = m_form->widget(QStringLiteral("txtAcNo")))
        acNo->removeEventFilter(this);
}

void frmClosingVoucher::setVType(const QString& kind)
{
    m_vType = kind;
    const KindLookup* k = kindOf(kind);
    setWindowTitle(QString::fromLatin1(k ? k->caption : "Closing Voucher"));
    const bool fd = kind == QLatin1String("FIXD");
    for (const char* name : {"lblCl_Dt", "dtpCl_Dt"})
        m_form->widget(QString::fromLatin1(name))->setVisible(fd);
}

void frmClosingVoucher::accountEntered()
{
    guarded(m_session, kScreen, QStringLiteral("txtAcNo"), [&] {
        const QString acNo = PadAccountNo(m_session, m_form->text(QStringLiteral("txtAcNo")), 6);
        m_form->setText(QStringLiteral("txtAcNo"), acNo);
        m_form->setText(QStringLiteral("lblMName"), GetAccountName(m_session, acNo, m_vType));
        if (m_vType == QLatin1String("FIXD")) {
            const QDate closed = storedDate(
                m_session.db().scalar(QStringLiteral("SELECT MAX(Cl_Dt) FROM FDMaster WHERE FdrNo = ?"), {acNo}));
            m_form->setText(QStringLiteral("dtpCl_Dt"), closed.isValid() ? closed.toString(kDate) : QString());
        }
    });
}

void frmClosingVoucher::printVoucher()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        const QString acNo = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        bool shown = false;
        if (m_vType == QLatin1String("FIXD")) {
            bool empty = false;
            const std::optional<QDate> closed = parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt")), &empty);
            if (empty)
                refuseWithNotice(m_session, windowTitle(),
                                 QStringLiteral("The fixed deposit %1 has no closing date: there is no closing "
                                                "voucher to print.")
                                     .arg(acNo));
            if (!closed)
                refuseWithNotice(m_session, windowTitle(),
                                 QStringLiteral("The closing date \"%1\" is not a date (dd/MM/yyyy).")
                                     .arg(m_form->text(QStringLiteral("dtpCl_Dt"))));
            shown = PrintFdClosingVoucher(m_session, acNo, *closed);
        } else if (m_vType == QLatin1String("PIPG") || m_vType == QLatin1String("PIMA")) {
            shown = PrintDepositClosingVoucher(m_session, acNo, m_vType);
        } else if (m_vType == QLatin1String("LOAN")) {
            shown = PrintLoanClosingReceipt(m_session, acNo);
        } else if (m_vType == QLatin1String("MEMB")) {
            shown = PrintMemberClosingVoucher(m_session, acNo);
        } else if (m_vType == QLatin1String("SAVE")) {
            // The saving printer says itself when there is no closing.
            PrintSavingClosingVoucher(m_session, acNo);
            return;
        } else {
            return;
        }
        if (!shown)
            Notice(m_session, windowTitle(),
                   m_vType == QLatin1String("FIXD")
                       ? QStringLiteral("No closing of the account %1 was found on %2: there is no closing voucher "
                                        "to print.")
                             .arg(acNo, m_form->text(QStringLiteral("dtpCl_Dt")))
                       : QStringLiteral("No closing of the account %1 was found: there is no closing voucher to "
                                        "print.")
                             .arg(acNo),
                   MessageIcon::Information);
    });
}

bool frmClosingVoucher::eventFilter(QObject* watched, QEvent* event)
{
    auto* acNo = qobject_cast<QLineEdit*>(watched);
    if (acNo && event->type() == QEvent::FocusOut)
        accountEntered();
    if (acNo && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
            ApplyGujaratiKey(m_session, *acNo, key->key());
            return true;
        }
        const bool lookupKey =
            key->key() == Qt::Key_PageDown || (key->key() == Qt::Key_Space && mods == Qt::ControlModifier);
        const KindLookup* k = kindOf(m_vType);
        if (lookupKey && k && k->source) {
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                const QString typed = k->withText ? acNo->text() : QString();
                const QString chosen = ShowLookup(m_session, QString::fromLatin1(k->source), QStringLiteral("Name"),
                                                  typed, QString::fromLatin1(k->returned));
                if (!chosen.isEmpty() && chosen != typed) {
                    acNo->setText(chosen);
                    acNo->setCursorPosition(int(chosen.size()));
                }
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmClosingVoucher(Session& session, QWidget* parent)
{
    return new frmClosingVoucher(session, parent);
}

} // namespace kovira
