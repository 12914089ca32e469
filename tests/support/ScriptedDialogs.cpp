#include "support/ScriptedDialogs.h"

namespace kovira::test {

Answer ScriptedDialogs::message(const MessageRequest& request)
{
    messages.append(request);
    if (!answers.isEmpty())
        return answers.dequeue();
    switch (request.buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    case MessageButtons::OkCancel: return Answer::Cancel;
    case MessageButtons::YesNo: return Answer::No;
    case MessageButtons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

void ScriptedDialogs::error(const ErrorReport& report)
{
    errors.append(report);
}

QString ScriptedDialogs::input(const InputRequest& request)
{
    inputRequests.append(request);
    return inputs.isEmpty() ? QString() : inputs.dequeue();
}

QString ScriptedDialogs::chooseFile(const FileRequest& request)
{
    fileRequests.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
}

void ScriptedDialogs::previewReport(const ReportDocument& document)
{
    previews.append(document);
}

void ScriptedDialogs::printReport(const ReportDocument& document)
{
    printed.append(document);
}

QStringList ScriptedDialogs::printerNames()
{
    return printers;
}

QString ScriptedDialogs::defaultPrinterName()
{
    return defaultPrinter;
}

void ScriptedDialogs::clear()
{
    answers.clear();
    inputs.clear();
    files.clear();
    messages.clear();
    errors.clear();
    inputRequests.clear();
    fileRequests.clear();
    previews.clear();
    printed.clear();
}

} // namespace kovira::test
