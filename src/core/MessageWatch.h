#pragma once
// Tells whether anything was said to the person while a piece of work ran:
// a message, an error, a question, a lookup. The screens' toolkit runs each
// check of a field and each command under one, so that a refusal that said
// nothing can be said after all, and no screen refuses in silence.
//
//     MessageWatch watch(session);
//     const bool fine = validateField(name);
//     if (!fine && !watch.spoke())
//         ...   // say why
//
// While it lives, the session's dialogs pass through it; it puts the
// session's own dialogs back when it goes. Watches nest.

#include "core/Dialogs.h"

namespace kovira {

class Session;

class MessageWatch : public Dialogs {
public:
    explicit MessageWatch(Session& session);
    ~MessageWatch() override;
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    // Something was shown to the person since the watch began.
    bool spoke() const { return m_spoke; }

    Answer message(const MessageRequest& request) override;
    void error(const ErrorReport& report) override;
    QString input(const InputRequest& request) override;
    QString chooseFile(const FileRequest& request) override;
    Answer lookup(const LookupRequest& request) override;
    Answer pledgeWarning(const PledgeWarningRequest& request) override;
    void previewReport(const ReportDocument& document) override;
    void printReport(const ReportDocument& document) override;
    QStringList printerNames() override;
    QString defaultPrinterName() override;
    void showModal(QWidget* screen) override;

private:
    Session& m_session;
    Dialogs* m_inner;
    bool m_spoke = false;
};

} // namespace kovira
