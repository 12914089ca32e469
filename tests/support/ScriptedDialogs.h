#pragma once
// Dialogs for tests: every dialog is recorded, and each answer comes from a
// queue the test fills beforehand. A dialog that finds its queue empty gets a
// safe default (Cancel/No for questions, OK for a plain message).

#include "core/Dialogs.h"
#include "platform/report/ReportDocument.h"

#include <QList>
#include <QQueue>

namespace kovira::test {

class ScriptedDialogs : public Dialogs {
public:
    Answer message(const MessageRequest& request) override;
    void error(const ErrorReport& report) override;
    QString input(const InputRequest& request) override;
    QString chooseFile(const FileRequest& request) override;
    void previewReport(const ReportDocument& document) override;
    void printReport(const ReportDocument& document) override;
    QStringList printerNames() override;
    QString defaultPrinterName() override;

    // Answers for the coming dialogs, in order.
    QQueue<Answer> answers;
    QQueue<QString> inputs;   // a null QString answers Cancel
    QQueue<QString> files;
    // The printers this machine pretends to have, and its default one.
    QStringList printers;
    QString defaultPrinter;

    // What was shown.
    QList<MessageRequest> messages;
    QList<ErrorReport> errors;
    QList<InputRequest> inputRequests;
    QList<FileRequest> fileRequests;
    QList<ReportDocument> previews;   // reports shown in the preview
    QList<ReportDocument> printed;    // reports printed without preview

    void clear();
};

} // namespace kovira::test
