#include "registers/layouts/frmMissMessage.h"

#include "core/Session.h"
#include "forms/QtLanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovira {

frmMissMessage::frmMissMessage(Session& session, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMissMessage"));
    setWindowTitle(QStringLiteral("Alert"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("A change of the receipt voucher lines also takes effect for every receipt "
                                           "entered earlier: their printouts and lists will show the new lines."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    layout->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, [this] { close(); });
    ApplyLanguage(session, *this);
}

} // namespace kovira
