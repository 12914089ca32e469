#pragma once
// The dialogs of a benchmark's session: nobody sits at a benchmark, so what
// a routine would show is written on the error output and answered as the
// person would leave it (the button that has the focus first, an input or a
// file choice cancelled, nothing chosen from a lookup). A routine that
// refuses then throws its refusal, which the program reports (BenchRun.h).

#include "core/Dialogs.h"
#include "core/Session.h"

#include <QStringList>
#include <cstdio>

namespace kovira::bench {

class BenchDialogs : public Dialogs {
public:
    Answer message(const MessageRequest& request) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        const bool second = request.defaultButton == 1;
        switch (request.buttons) {
        case MessageButtons::Ok: return Answer::Ok;
        case MessageButtons::OkCancel: return second ? Answer::Cancel : Answer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return second ? Answer::No : Answer::Yes;
        }
        return Answer::Ok;
    }
    void error(const ErrorReport& report) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(report.title), qPrintable(report.description));
    }
    QString input(const InputRequest&) override { return {}; }
    QString chooseFile(const FileRequest&) override { return {}; }
    Answer lookup(const LookupRequest&) override { return Answer::Cancel; }
    Answer pledgeWarning(const PledgeWarningRequest&) override { return Answer::Cancel; }
    void previewReport(const ReportDocument&) override {}
    void printReport(const ReportDocument&) override {}
    QStringList printerNames() override { return {}; }
    QString defaultPrinterName() override { return {}; }
};

// Gives a benchmark's session dialogs of its own, unless it has some.
inline void giveBenchDialogs(Session& session)
{
    static BenchDialogs dialogs;
    if (!session.dialogs)
        session.dialogs = &dialogs;
}

} // namespace kovira::bench
