#include "interest/frmCalcProduct.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/Interest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmCalcProduct");
const QString kCaption = QStringLiteral("Calculate Interest");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmCalcProduct::frmCalcProduct(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "txtAn", .kind = FieldKind::Text, .caption = "Account Number", .width = 6, .label = "lblAn"},
            {.name = "cboMType", .kind = FieldKind::Combo, .caption = "Transaction Type", .label = "lblMType"},
            {.name = "dtpFdt", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFdt"},
            {.name = "dtpTDt", .kind = FieldKind::Date, .caption = "To Date", .label = "lblTDt"},
            {.name = "txtPD", .kind = FieldKind::Text, .caption = "Product Day", .width = 5, .label = "lblPD"},
            {.name = "txtROI", .kind = FieldKind::Text, .caption = "Rate Of Interest", .width = 8, .label = "lblROI"},
            {.name = "cboDM", .kind = FieldKind::Combo, .caption = "Daily/Monthly", .label = "lblDM"},
            {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .label = "lblName"},
            {.name = "txtInterest", .kind = FieldKind::Display, .caption = "Interest", .width = 15,
             .label = "lblInterest", .alignRight = true},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "Calculate Interest"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    auto* kind = m_form->get<QComboBox>(QStringLiteral("cboMType"));
    kind->setEditable(false);
    kind->addItems({QStringLiteral("LOAN"), QStringLiteral("SAVE"), QStringLiteral("PIMA"), QStringLiteral("FIXD")});
    auto* mode = m_form->get<QComboBox>(QStringLiteral("cboDM"));
    mode->setEditable(false);
    mode->addItems({QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("DMM"), QStringLiteral("DMD"),
                    QStringLiteral("MMD"), QStringLiteral("MDM")});
    m_form->setText(QStringLiteral("dtpFdt"), session.FinYearStart.toString(kDate));
    m_form->setText(QStringLiteral("dtpTDt"), session.WorkingDate.toString(kDate));
    connect(kind, &QComboBox::currentTextChanged, this, [this] { lookupHolder(); });
    connect(m_form->get<QLineEdit>(QStringLiteral("txtAn")), &QLineEdit::editingFinished, this,
            [this] { lookupHolder(); });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmCalcProduct::~frmCalcProduct()
{
    // The fields outlive the form's binding: nothing of theirs may reach the screen then.
    if (auto* an = m_form->get<QLineEdit>(QStringLiteral("txtAn")))
        an->disconnect(this);
    if (auto* kind = m_form->get<QComboBox>(QStringLiteral("cboMType")))
        kind->disconnect(this);
}

void frmCalcProduct::lookupHolder()
{
    const QString acNo = m_form->text(QStringLiteral("txtAn")).trimmed();
    if (acNo.isEmpty())
        return;
    // The number is used as typed; a number no account has shows no name.
    screens::runCommand(m_session, kScreen, QStringLiteral("Holder"), [&] {
        m_form->setText(QStringLiteral("txtName"),
                        GetAccountName(m_session, acNo, m_form->text(QStringLiteral("cboMType"))));
    });
}

void frmCalcProduct::cmdOK_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("OK"), [&] {
        const QString acNo = m_form->text(QStringLiteral("txtAn")).trimmed();
        if (acNo.isEmpty())
            refuseWithNotice(m_session, kCaption, QStringLiteral("Enter the account number."));
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFdt"), QStringLiteral("dtpTDt"), kCaption);
        const QString dayText = m_form->text(QStringLiteral("txtPD")).trimmed();
        const std::optional<double> day = dayText.isEmpty() ? std::optional<double>(0) : parseTypedDecimal(dayText);
        if (!day || *day < 0 || *day > 31)
            refuseWithNotice(m_session, kCaption,
                             QStringLiteral("The product day \"%1\" is not a day of the month.").arg(dayText));
        const QString rateText = m_form->text(QStringLiteral("txtROI")).trimmed();
        const std::optional<double> rate = rateText.isEmpty() ? std::optional<double>(0) : parseTypedDecimal(rateText);
        if (!rate)
            refuseWithNotice(m_session, kCaption, QStringLiteral("The rate \"%1\" is not a number.").arg(rateText));
        const double interest = CalcProductInterest(m_session.db(), acNo, m_form->text(QStringLiteral("cboMType")),
                                                    m_form->text(QStringLiteral("cboDM")), int(std::lround(*day)),
                                                    *rate, from, to);
        // A loan's interest comes back negative: the tool shows its size.
        m_form->setText(QStringLiteral("txtInterest"), numberText(std::fabs(interest)));
    });
}

QWidget* openfrmCalcProduct(Session& session, QWidget* parent)
{
    return new frmCalcProduct(session, parent);
}

} // namespace kovira
