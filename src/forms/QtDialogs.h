#pragma once
// The dialogs of the running program, in Qt widgets.

#include "core/Dialogs.h"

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

private:
    QWidget* m_parent;
};

} // namespace kovira
