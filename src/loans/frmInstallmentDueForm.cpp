#include "loans/frmInstallmentDueForm.h"

#include "core/Session.h"
#include "loans/QtUCProgressBar.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kovira {

frmInstallmentDueForm::frmInstallmentDueForm(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_session(session)
{
    setObjectName(QStringLiteral("frmInstallmentDueForm"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblName"));
    m_bar = new UCProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    setFixedSize(420, 70);
}

void frmInstallmentDueForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
}

bool frmInstallmentDueForm::CalcInstDue(const InstDueRequest& request)
{
    show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_bar->setValue(0);
    m_label->setFont(QFont(QStringLiteral("Verdana"), 10));
    bool named = false;
    const bool done = kovira::CalcInstDue(m_session, request, [this, &named](const QString& text, int value, int max) {
        if (value == 0) {
            m_bar->setMax(max);
            m_label->setText(text);
        } else {
            if (!named) {
                m_label->setFont(m_session.Font1);
                named = true;
            }
            m_label->setText(text);
            m_bar->setValue(value);
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    close();
    return done;
}

bool runInstalmentDueWindow(Session& session, const InstDueRequest& request)
{
    frmInstallmentDueForm window(session);
    return window.CalcInstDue(request);
}

} // namespace kovira
