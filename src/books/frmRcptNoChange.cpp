#include "books/frmRcptNoChange.h"

#include "books/DayControl.h"
#include "books/QtDayControl.h"
#include "books/ReceiptNoChange.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormControls.h"
#include "forms/QtFormBuilder.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRcptNoChange");
const QString kTitle = QStringLiteral("Receipt No Change");

} // namespace

frmRcptNoChange::frmRcptNoChange(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Picture1", .kind = FieldKind::Frame, .width = 1},
            {.name = "txtORno", .kind = FieldKind::Text, .caption = "Old Receipt No", .width = 12,
             .label = "lblFromRNo", .in = "Picture1", .alignRight = true},
            {.name = "txtNRno", .kind = FieldKind::Text, .caption = "New Receipt", .width = 12, .label = "lblToRNo",
             .in = "Picture1", .alignRight = true},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    for (const char* name : {"txtORno", "txtNRno"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    // Cancel closes without checking the field left.
    m_form->widget(QStringLiteral("cmdCancel"))->setFocusPolicy(Qt::NoFocus);
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    daycontrol::closeOnEscape(this);
}

frmRcptNoChange::~frmRcptNoChange()
{
    daycontrol::disconnectControls(this);
}

std::optional<double> frmRcptNoChange::typedNumber(const QString& field)
{
    const auto n = parseTypedInteger(m_form->text(field));
    if (!n) {
        Notice(m_session, QStringLiteral("Error"), QStringLiteral("Type the receipt number in figures only."),
               MessageIcon::Critical);
        return std::nullopt;
    }
    return double(*n);
}

bool frmRcptNoChange::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
    } else if (field && event->type() == QEvent::FocusOut && !m_checking && !field->text().trimmed().isEmpty()) {
        m_checking = true;
        bool keep = false;
        guarded(m_session, kScreen, field->objectName() + QStringLiteral("_Validate"), [&] {
            const auto n = typedNumber(field->objectName());
            QString refusal;
            if (n)
                refusal = field->objectName() == QLatin1String("txtORno") ? OldReceiptRefusal(m_session, *n)
                                                                           : NewReceiptRefusal(m_session, *n);
            if (!refusal.isEmpty())
                Notice(m_session, QStringLiteral("Error"), refusal, MessageIcon::Critical);
            keep = !n || !refusal.isEmpty();
        });
        if (keep)
            KeepRefusedField(field, QApplication::focusWidget());
        m_checking = false;
    }
    return QWidget::eventFilter(watched, event);
}

void frmRcptNoChange::cmdOK()
{
    m_checking = true;
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        const auto oldNo = typedNumber(QStringLiteral("txtORno"));
        if (!oldNo)
            return;
        const auto newNo = typedNumber(QStringLiteral("txtNRno"));
        if (!newNo)
            return;
        ChangeReceiptNo(m_session, *oldNo, *newNo);
        Notice(m_session, QStringLiteral("Message"), QStringLiteral("Receipt no has been Changed"),
               MessageIcon::Information);
    });
    m_checking = false;
}

QWidget* openfrmRcptNoChange(Session& session, QWidget* parent)
{
    return new frmRcptNoChange(session, parent);
}

} // namespace kovira
