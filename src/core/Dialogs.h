#pragma once
// Every modal interaction of the program passes through this interface: the
// program holds the Qt implementation (QtDialogs), the tests a scripted one that
// answers from a queue and records what was shown. No screen or routine opens
// a message box or runs a dialog by itself.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace kovira {

class LookupTable;
class Session;
struct PledgeWarningRequest;
struct ReportDocument;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString title;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Captions of the buttons in the order of `buttons` (OK, Cancel / Yes, No);
    // empty for the standard captions. The Gujarati screens give their own.
    QStringList captions;
    // The font of the text; a default QFont for the standard one.
    QFont font;
    bool hasFont = false;
    // The numbered message this is, 0 for a plain message.
    int number = 0;
    // Which button has the focus first: 0 the first, 1 the second.
    int defaultButton = 0;
};

// What the central error display shows.
struct ErrorReport {
    long number = 0;
    QString screen;       // the screen's display name
    QString procedure;
    QString description;
    QString title;
};

// One question with a typed answer (the input box).
struct InputRequest {
    QString title;
    QString prompt;
    QString defaultText;
    bool password = false;
};

// The field lookup: the rows of one table or view (read by core code from a
// fixed list of sources), shown to be searched and sorted by any column.
struct LookupRequest {
    QString table;        // the table or view the rows come from
    QString field;        // the field preselected for searching and sorting
    QString searchText;   // put into the search box on opening
    QString returnField;  // the column whose value the caller wants
    // The rows, already sorted by `field`. The dialog sorts and searches
    // them through this object and leaves its choice as the current row.
    LookupTable* rows = nullptr;
    // The session whose language the dialog speaks; none: as designed.
    const Session* session = nullptr;
};

enum class FileChoice { Open, Save, Folder };

struct FileRequest {
    FileChoice kind = FileChoice::Open;
    QString title;
    QString folder;
    QString filter;   // "Settings (*.ini);;All files (*)"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer message(const MessageRequest& request) = 0;
    virtual void error(const ErrorReport& report) = 0;
    // The typed text, or a null string when the user cancelled.
    virtual QString input(const InputRequest& request) = 0;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString chooseFile(const FileRequest& request) = 0;
    // Ok when the user took the current row of request.rows (there may be
    // none), Cancel when the user gave up or closed the dialog.
    virtual Answer lookup(const LookupRequest& request) = 0;
    // The loans a deposit account is pledged to (ledger/PledgeWarning.h):
    // Yes to go ahead, No to stop, Cancel when the dialog was left by Exit
    // or closed.
    virtual Answer pledgeWarning(const PledgeWarningRequest& request) = 0;

    // Reports. The preview is modal: it returns when the user closes it, and
    // prints from its own button to the document's printer (its printerName,
    // or the system's default printer when that is empty).
    virtual void previewReport(const ReportDocument& document) = 0;
    // Prints every page at once on the document's printer, without a print
    // dialog; throws KoviraError when the printer cannot print.
    virtual void printReport(const ReportDocument& document) = 0;
    // The printers installed on this machine and the system's default one
    // (empty when there is none).
    virtual QStringList printerNames() = 0;
    virtual QString defaultPrinterName() = 0;
    // Shows a screen of the program modally and returns when it has closed
    // (the year choice, the data source, the password change...). The
    // program runs it in a modal loop; the tests run the script they gave for
    // it. The caller keeps the screen and reads its outcome afterwards. The
    // default shows nothing, as if the screen had been cancelled.
    virtual void showModal(QWidget* screen) { (void)screen; }

    // A command of a screen begins and ends (the guard around each handler
    // brackets it; brackets nest). The program shows that it is working
    // while one runs, and drops the clicks and keys made while a long one
    // ran (a save waiting for another desk), so that none of them is applied
    // afterwards. The default does nothing.
    virtual void commandStarts() {}
    virtual void commandEnds() {}
};

} // namespace kovira
