#include "books/frmVoucherPrint.h"

#include "books/SingleVoucher.h"
#include "core/Language.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"

#include <QLabel>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVoucherPrint");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QColor kCredit(192, 192, 255);
const QColor kDebit(255, 192, 192);

QFont ownFont(const Session& session, double points, bool bold = false)
{
    QFont f = GujaratiDisplayFont(session, points);
    f.setBold(bold);
    return f;
}

void paint(QWidget* w, const QColor& background, const QColor& text = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    if (text.isValid())
        p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

frmVoucherPrint::frmVoucherPrint(Session& session, const QString& VType, QWidget* parent)
    : QWidget(parent), m_session(session), m_vType(VType)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Voucher Print"),
        {
            {.name = "lblType", .kind = FieldKind::Label, .caption = CreditVoucherCaption()},
            {.name = "txtVNo", .kind = FieldKind::Text, .caption = "Va@CR NmBR   .", .width = 10,
             .label = "lblNo"},
            {.name = "dtpDate", .kind = FieldKind::Date, .caption = "TaRIk           .", .label = "lblDate"},
            {.name = "txtAmount", .kind = FieldKind::Text, .caption = "RKM             .", .width = 10,
             .label = "lblAmount", .alignRight = true},
            {.name = "txtSamel", .kind = FieldKind::Text, .width = 50},
            {.name = "txtAcName", .kind = FieldKind::Text, .caption = "kaTaNUm NaM    .", .width = 50,
             .label = "lblAcName"},
            {.name = "txtNarration", .kind = FieldKind::Memo, .caption = "iVGT            .", .width = 250,
             .label = "lblNarration"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Right);
    m_form->setText(QStringLiteral("txtSamel"), VoucherEnclosureDefault());

    // The labels and fields are Gujarati display font text in both languages.
    for (const char* name : {"lblNo", "lblDate", "lblAmount", "lblAcName", "lblNarration", "txtVNo", "txtAmount",
                             "txtSamel", "txtAcName", "txtNarration"})
        m_form->widget(QString::fromLatin1(name))->setFont(ownFont(session, 12));
    for (const char* name : {"cmdPrint", "cmdExit"}) {
        QFont f(QStringLiteral("Courier New"), 12);
        f.setBold(true);
        m_form->widget(QString::fromLatin1(name))->setFont(f);
    }
    auto* type = m_form->get<QLabel>(QStringLiteral("lblType"));
    type->setFont(ownFont(session, 20.25, true));
    type->setAlignment(Qt::AlignCenter);
    paint(type, QColor(0, 128, 128), QColor(255, 255, 0));
    paint(this, kCredit);

    const bool credit = m_vType == QLatin1String("Cr");
    const bool debit = m_vType == QLatin1String("Dr");
    if (credit || debit) {
        type->setText(credit ? CreditVoucherCaption() : DebitVoucherCaption());
        paint(this, credit ? kCredit : kDebit);
        for (const char* name : {"lblNo", "lblDate", "lblAmount", "lblAcName", "lblNarration"})
            paint(m_form->widget(QString::fromLatin1(name)), credit ? kCredit : kDebit);
        m_form->setText(QStringLiteral("txtNarration"), credit ? CreditVoucherNarration() : DebitVoucherNarration());
    }
    if (session.Language == QLatin1String("English"))
        m_form->widget(QStringLiteral("txtAcName"))->setFont(QFont(QStringLiteral("System"), 10));

    m_form->onClick(QStringLiteral("cmdPrint"), [this] { printVoucher(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmVoucherPrint::~frmVoucherPrint() = default;

void frmVoucherPrint::setVoucher(const QString& head, const QString& amountText, const QDate& date)
{
    m_form->setText(QStringLiteral("txtAcName"), head);
    m_form->setText(QStringLiteral("txtAmount"), amountText);
    m_form->setText(QStringLiteral("dtpDate"), date.isValid() ? date.toString(kDateFormat) : QString());
}

void frmVoucherPrint::printVoucher()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        auto refuse = [&](const QString& field, const QString& text) {
            Notice(m_session, windowTitle(), text);
            m_form->widget(field)->setFocus();
            throw Refused(text);
        };
        const QString amountText = m_form->text(QStringLiteral("txtAmount")).trimmed();
        const auto amount = parseTypedAmount(amountText);
        if (!amount)
            refuse(QStringLiteral("txtAmount"),
                   QStringLiteral("Amount: \"%1\" %2")
                       .arg(amountText, typedAmountRefusal(amountText)));
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpDate")));
        if (!date)
            refuse(QStringLiteral("dtpDate"), QStringLiteral("Date: \"%1\" is not a date. Type it as dd/mm/yyyy.")
                                                  .arg(m_form->text(QStringLiteral("dtpDate"))));
        SingleVoucher v;
        v.number = m_form->text(QStringLiteral("txtVNo"));
        v.date = *date;
        v.amountText = amountText;
        v.amount = *amount;
        v.enclosure = m_form->text(QStringLiteral("txtSamel"));
        v.head = m_form->text(QStringLiteral("txtAcName"));
        v.narration = m_form->text(QStringLiteral("txtNarration"));
        v.debit = m_vType == QLatin1String("Dr");
        PrintSingleVoucher(m_session, v, SingleVoucherStyle::VoucherScreen);
    });
}

frmVoucherPrint* openfrmVoucherPrint(Session& session, QWidget* parent, const QString& VType, const QString& head,
                                     const QString& amountText, const QDate& date)
{
    auto* screen = new frmVoucherPrint(session, VType, parent);
    screen->setVoucher(head, amountText, date);
    return screen;
}

} // namespace kovira
