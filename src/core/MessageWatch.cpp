#include "core/MessageWatch.h"

#include "core/Session.h"

namespace kovira {

MessageWatch::MessageWatch(Session& session) : m_session(session), m_inner(session.dialogs)
{
    if (m_inner)
        m_session.dialogs = this;
}

MessageWatch::~MessageWatch()
{
    if (m_inner && m_session.dialogs == this)
        m_session.dialogs = m_inner;
}

Answer MessageWatch::message(const MessageRequest& request)
{
    m_spoke = true;
    return m_inner->message(request);
}

void MessageWatch::error(const ErrorReport& report)
{
    m_spoke = true;
    m_inner->error(report);
}

QString MessageWatch::input(const InputRequest& request)
{
    m_spoke = true;
    return m_inner->input(request);
}

QString MessageWatch::chooseFile(const FileRequest& request)
{
    m_spoke = true;
    return m_inner->chooseFile(request);
}

Answer MessageWatch::lookup(const LookupRequest& request)
{
    m_spoke = true;
    return m_inner->lookup(request);
}

Answer MessageWatch::pledgeWarning(const PledgeWarningRequest& request)
{
    m_spoke = true;
    return m_inner->pledgeWarning(request);
}

void MessageWatch::previewReport(const ReportDocument& document)
{
    m_spoke = true;
    m_inner->previewReport(document);
}

void MessageWatch::printReport(const ReportDocument& document)
{
    m_spoke = true;
    m_inner->printReport(document);
}

QStringList MessageWatch::printerNames()
{
    return m_inner->printerNames();
}

QString MessageWatch::defaultPrinterName()
{
    return m_inner->defaultPrinterName();
}

void MessageWatch::showModal(QWidget* screen)
{
    m_spoke = true;
    m_inner->showModal(screen);
}

} // namespace kovira
