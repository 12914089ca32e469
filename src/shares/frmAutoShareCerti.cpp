#include "shares/frmAutoShareCerti.h"

#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kovira {

frmAutoShareCerti::frmAutoShareCerti(Session& session, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAutoShareCerti"));
    setWindowTitle(QStringLiteral("Auto Generate Share Certificate"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(session, this,
                                      QList<ControlSpec>{
                                          {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
                                          {.name = "cmdUpdate", .kind = FieldKind::Button, .caption = "&Update"},
                                          {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
                                      });
    layout->addWidget(m_form->widget());
    // Update has no command behind it: shown disabled rather than taking a
    // click and doing nothing.
    auto* update = m_form->get<QPushButton>(QStringLiteral("cmdUpdate"));
    update->setEnabled(false);
    update->setToolTip(QStringLiteral("Certificates are not generated from this screen"));
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    ApplyLanguage(session, *this);
}

frmAutoShareCerti::~frmAutoShareCerti() = default;

QWidget* openfrmAutoShareCerti(Session& session, QWidget* parent)
{
    return new frmAutoShareCerti(session, parent);
}

} // namespace kovira
