#include "registers/frmReceiptPrint.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "registers/ReceiptRange.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmReceiptPrint");

} // namespace

frmReceiptPrint::frmReceiptPrint(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Fee Receipt Print"),
        {
            {.name = "txtFrmNo", .kind = FieldKind::Text, .caption = "From Receipt No", .width = 10,
             .label = "lblFromRNo"},
            {.name = "txtTo_No", .kind = FieldKind::Text, .caption = "Upto Receipt No", .width = 10,
             .label = "lblToRNo"},
            {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
            {.name = "optBlank", .kind = FieldKind::Option, .caption = "Blank Paper", .in = "Frame1"},
            {.name = "optPriPrint", .kind = FieldKind::Option, .caption = "Pri-Printed Forms", .in = "Frame1"},
            {.name = "cboPrintType", .kind = FieldKind::Combo},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    m_form->get<QRadioButton>(QStringLiteral("optBlank"))->setChecked(true);
    // The kind of receipt is listed as the society knows it; the print
    // does not depend on it.
    m_form->get<QComboBox>(QStringLiteral("cboPrintType"))
        ->addItems({QStringLiteral("General Receipt"), QStringLiteral("Loan Diduction Receipt")});
    for (const char* name : {"txtFrmNo", "txtTo_No"})
        m_form->get<QLineEdit>(QString::fromLatin1(name))->installEventFilter(this);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { printRange(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    ApplyLanguage(session, *this);
}

frmReceiptPrint::~frmReceiptPrint()
{
    for (const char* name : {"txtFrmNo", "txtTo_No"})
        if (auto* e = m_form->get<QLineEdit>(QString::fromLatin1(name)))
            e->removeEventFilter(this);
}

void frmReceiptPrint::setRange(const QString& from, const QString& to)
{
    m_form->setText(QStringLiteral("txtFrmNo"), from);
    m_form->setText(QStringLiteral("txtTo_No"), to);
    m_offeredTo = to;
}

void frmReceiptPrint::printRange()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK"), [&] {
        const ReceiptPaper paper = m_form->get<QRadioButton>(QStringLiteral("optBlank"))->isChecked()
                                       ? ReceiptPaper::Blank
                                       : ReceiptPaper::PrePrinted;
        QStringList withoutLines;
        const QList<VoucherRecord> records =
            BuildReceiptRange(m_session, m_form->text(QStringLiteral("txtFrmNo")),
                              m_form->text(QStringLiteral("txtTo_No")), paper, &withoutLines);
        if (!withoutLines.isEmpty())
            Notice(m_session, windowTitle(),
                   QStringLiteral("These vouchers pay out a new loan and received nothing, so they have no receipt "
                                  "to print (the loan master prints the loan's voucher): %1.%2")
                       .arg(withoutLines.join(QStringLiteral(", ")),
                            records.isEmpty() ? QStringLiteral(" Nothing was printed.") : QString()),
                   MessageIcon::Information);
        PrintReceiptRange(m_session, records, paper);
    });
}

bool frmReceiptPrint::eventFilter(QObject* watched, QEvent* event)
{
    auto* from = m_form->get<QLineEdit>(QStringLiteral("txtFrmNo"));
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn)
        edit->selectAll();
    // Typing the first number alone asks for that one receipt; an upper
    // number the clerk typed stays.
    if (edit == from && event->type() == QEvent::FocusOut
        && ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtTo_No")), m_offeredTo, from->text()))
        m_offeredTo = from->text();
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmReceiptPrint(Session& session, QWidget* parent)
{
    return new frmReceiptPrint(session, parent);
}

} // namespace kovira
