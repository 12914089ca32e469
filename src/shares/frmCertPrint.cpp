#include "shares/frmCertPrint.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtLayoutSettings.h"
#include "ledger/AccountNo.h"
#include "shares/Certificates.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmCertPrint");

} // namespace

frmCertPrint::frmCertPrint(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Certificate Printing"),
        {
            {.name = "Picture1", .kind = FieldKind::Frame, .width = 2},
            {.name = "txtFrmNo", .kind = FieldKind::Text, .caption = "From Certificate No", .width = 10,
             .tag = "1", .label = "lblFromCNo", .in = "Picture1"},
            {.name = "txtTo_No", .kind = FieldKind::Text, .caption = "Upto Certificate No", .width = 10,
             .tag = "1", .label = "lblToCNo", .in = "Picture1"},
            {.name = "optPriPrint", .kind = FieldKind::Option, .caption = "Pri-Printed Forms", .in = "Picture1"},
            {.name = "optBlank", .kind = FieldKind::Option, .caption = "Blank Paper", .in = "Picture1"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
            {.name = "cmdSetup", .kind = FieldKind::Button, .caption = "Setup"},
        });
    m_form->get<QRadioButton>(QStringLiteral("optPriPrint"))->setChecked(true);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { printRange(); });
    m_form->get<QPushButton>(QStringLiteral("cmdOK"))->setDefault(true);
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    // Setup: the pre-printed layout of the kind, when the program has its
    // settings screen.
    auto* setup = m_form->get<QPushButton>(QStringLiteral("cmdSetup"));
    setup->setEnabled(hasLayoutSettingsScreen());
    connect(setup, &QPushButton::clicked, this, [this] { openSetup(); });
    for (const char* name : {"txtFrmNo", "txtTo_No"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    ApplyLanguage(session, *this);
}

frmCertPrint::~frmCertPrint()
{
    for (const char* name : {"txtFrmNo", "txtTo_No"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(name)))
            w->removeEventFilter(this);
}

void frmCertPrint::setCertType(const QString& certType)
{
    m_certType = certType;
    setProperty("CertType", certType);
}

bool frmCertPrint::padded() const
{
    return certKindOf(m_certType) != CertKind::Share;
}

bool frmCertPrint::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e)
        return false;
    if (event->type() == QEvent::FocusIn) {
        e->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
        guarded(m_session, kScreen, e->objectName() + QStringLiteral(" LostFocus"), [&] {
            // Deposit and saving numbers are account numbers of six characters.
            if (padded() && !e->text().trimmed().isEmpty())
                e->setText(PadAccountNo(m_session, e->text(), 6));
            // The range is one certificate until the upper bound is typed;
            // an upper bound the clerk typed stays.
            if (e->objectName() == QLatin1String("txtFrmNo")
                && ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtTo_No")), m_offeredTo, e->text()))
                m_offeredTo = e->text();
        });
    }
    return false;
}

void frmCertPrint::printRange()
{
    const QString from = m_form->text(QStringLiteral("txtFrmNo")).trimmed();
    const QString to = m_form->text(QStringLiteral("txtTo_No")).trimmed();
    const CertKind kind = certKindOf(m_certType);
    if (kind == CertKind::Share) {
        const auto f = parseTypedDecimal(from);
        const auto t = parseTypedDecimal(to);
        if (from.isEmpty() || to.isEmpty() || !f || !t) {
            Notice(m_session, windowTitle(),
                   QStringLiteral("Type the first and the last certificate number of the range as numbers."));
            return;
        }
    }
    const bool prePrinted = m_form->get<QRadioButton>(QStringLiteral("optPriPrint"))->isChecked();
    guarded(m_session, kScreen, QStringLiteral("cmdOK"),
            [&] { PrintCertificates(m_session, kind, from, to, prePrinted); });
}

void frmCertPrint::openSetup()
{
    const CertKind kind = certKindOf(m_certType);
    const QString heading = kind == CertKind::Share ? QStringLiteral("Share Certificate")
                            : kind == CertKind::FD  ? QStringLiteral("FD Certificate")
                                                    : QStringLiteral("CS Certificate");
    openLayoutSettings(m_session, this, certificateSection(kind), heading);
}

QWidget* openfrmCertPrint(Session& session, QWidget* parent)
{
    return new frmCertPrint(session, parent);
}

} // namespace kovira
