#pragma once
// Dialogs for tests: every dialog is recorded, and each answer comes from a
// queue the test fills beforehand. A dialog that finds its queue empty gets a
// safe default (Cancel/No for questions, OK for a plain message).

#include "core/Dialogs.h"
#include "ledger/PledgeWarning.h"
#include "printing/runtime/ReportDocument.h"

#include <QList>
#include <QQueue>
#include <optional>
#include <QStringList>
#include <functional>

namespace kovira::test {

// What the clerk does in one lookup dialog: choose a field and an order
// (sorting the rows), type into the search box (moving to the first row that
// begins with the text), then press OK or Cancel.
struct LookupScript {
    Answer button = Answer::Ok;
    QString field;                  // empty: keep the preselected field
    std::optional<bool> descending; // unset: keep the order
    QString typed;                  // empty: type nothing
};

// A lookup as it was shown: the request (without its rows) and the list.
struct ShownLookup {
    LookupRequest request;
    QStringList fields;
    int rowCount = 0;
    QString sortField;
    bool descending = false;
};

class ScriptedDialogs : public Dialogs {
public:
    Answer message(const MessageRequest& request) override;
    void error(const ErrorReport& report) override;
    QString input(const InputRequest& request) override;
    QString chooseFile(const FileRequest& request) override;
    // Plays the next script on the rows (Cancel when none is left).
    Answer lookup(const LookupRequest& request) override;
    // The next pledge answer (Cancel, as Exit, when none is left).
    Answer pledgeWarning(const PledgeWarningRequest& request) override;
    void previewReport(const ReportDocument& document) override;
    void printReport(const ReportDocument& document) override;
    QStringList printerNames() override;
    QString defaultPrinterName() override;
    // Shows the screen and runs the next script of `modals` on it (type,
    // click...); with none left the screen is closed untouched, as if its
    // user cancelled. A screen the script leaves open is closed after it.
    void showModal(QWidget* screen) override;

    // Answers for the coming dialogs, in order.
    QQueue<Answer> answers;
    QQueue<QString> inputs;   // a null QString answers Cancel
    QQueue<QString> files;
    QQueue<LookupScript> lookups;
    QQueue<Answer> pledgeAnswers;
    // The printers this machine pretends to have, and its default one.
    QStringList printers;
    QString defaultPrinter;
    QQueue<std::function<void(QWidget*)>> modals;
    // Each message and error box takes the focus from the field that holds
    // it while it shows, as a box of its own window does on a desk.
    bool boxesTakeFocus = false;
    // With the queue empty, each box is answered as Enter on its first
    // button answers it (OK, Yes) rather than by the safe default.
    bool answerAsEnter = false;
    // Each message and error box is the real thing: a modal box with its own
    // event loop, over the active window, that the clerk answers from a
    // timer once it is the box on top: Enter where the answer is its first
    // button (the key's release, a moment later, reaching whatever has the
    // focus once the box has closed), a click on any other, or on the first
    // too with `clickBoxes`. What the box's loop lets happen beneath it
    // happens, as on a desk.
    bool realBoxes = false;
    bool clickBoxes = false;
    // The words of each box shown while the focus was away for another box:
    // on a desk it would come back as often as it is dismissed.
    QStringList boxesWithinBoxes;
    // Runs before a report is printed; a printer that fails throws here.
    std::function<void(const ReportDocument&)> beforePrint;

    // What was shown.
    QList<MessageRequest> messages;
    QList<ErrorReport> errors;
    QList<InputRequest> inputRequests;
    QList<FileRequest> fileRequests;
    QList<ShownLookup> lookupRequests;
    QList<PledgeWarningRequest> pledgeWarnings;
    QList<ReportDocument> previews;   // reports shown in the preview
    QList<ReportDocument> printed;    // reports printed without preview
    QStringList modalScreens;   // object names of the screens shown modally
    // The words of every message and then of every error shown.
    QStringList said() const;

    void clear();

private:
    void boxTakesFocus(const QString& words);
    // The answer a box gets: from the queue, else as the settings say.
    Answer scriptedAnswer(const MessageRequest& request);
    // Shows the request as a real modal box and answers it with `answer`.
    void answerRealBox(const MessageRequest& request, Answer answer);
    bool m_boxShowing = false;
};

} // namespace kovira::test
