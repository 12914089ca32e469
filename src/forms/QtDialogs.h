#pragma once
// The dialogs of the running program, in Qt widgets.

#include "core/Dialogs.h"

#include <QElapsedTimer>

class QWidget;

namespace kovira {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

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
    // The wait cursor while a command runs; the clicks and keys made while
    // one ran for longer than a moment (the window could not take them then)
    // are dropped at its end.
    void commandStarts() override;
    void commandEnds() override;

private:
    // A dialog shown within a command: the clerk's own time at it counts
    // for nothing, and the usual cursor shows over it.
    class ModalPause {
    public:
        explicit ModalPause(QtDialogs& dialogs);
        ~ModalPause();

    private:
        QtDialogs& m_dialogs;
    };

    QWidget* m_parent;
    int m_commands = 0;           // commands now running, nested
    QElapsedTimer m_commandTime;  // since the outermost began, or its last dialog closed
};

} // namespace kovira
