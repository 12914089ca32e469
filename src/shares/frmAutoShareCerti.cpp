#include "shares/frmAutoShareCerti.h"

#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"

#include <QPushButton>
#include <QTableWidget>

namespace kovira {

frmAutoShareCerti::frmAutoShareCerti(Session& session, QWidget* parent) : QWidget(parent)
{
    m_form = screenForm(session, this, QStringLiteral("frmAutoShareCerti"),
                        QStringLiteral("Auto Generate Share Certificate"),
                        {
                            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
                            {.name = "cmdUpdate", .kind = FieldKind::Button, .caption = "&Update"},
                            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
                        });
    // Update has no command behind it: shown disabled rather than taking a
    // click and doing nothing.
    auto* update = m_form->get<QPushButton>(QStringLiteral("cmdUpdate"));
    update->setEnabled(false);
    update->setToolTip(QStringLiteral("Certificates are not generated from this screen"));
    ShowGridNotFilled(m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1")),
                      QStringLiteral("Certificates are not generated from this screen"));
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
}

frmAutoShareCerti::~frmAutoShareCerti() = default;

QWidget* openfrmAutoShareCerti(Session& session, QWidget* parent)
{
    return new frmAutoShareCerti(session, parent);
}

} // namespace kovira
