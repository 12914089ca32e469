#pragma once
// The import of a former system's data ("Import Data from Previous Version
// of Varnik"): the folder of the former tables in Path, the check box that
// switches the buttons from the previous version's tables to another
// program's, one button per kind of account (ImportDispatch.h says which
// import each runs), and the gate to the removal of all data behind a typed
// phrase, for an administrator. Each import reports what it read and wrote,
// in the report preview, and "Import Reports" shows the reports of every
// run again.
//
// While an import runs, the frame Frame4 shows the table it reads or writes
// and the records done (ProgressBar1), a converter shows the record in hand
// in the screen's caption (and leaves the last there), and the screen
// repaints; its buttons and fields wait until the run has ended, and it does
// not close meanwhile.
//
// The presses are taken as one for the ledger's indexes and statistics
// (LedgerIndexesAside): the indexes no import reads are set aside at the
// first press of many ledger rows, each press commits its rows,
// and as the screen closes they are built again (the bar shows each) and
// the tables written are analysed once.
//
// Every press but the Account one posts onto the chart of heads the Account
// press brings in: a press whose ledger rows name a head the chart does not
// hold is refused, naming the heads and the Account press (ImportChartScope).
//
// The folder is taken when Path is left, and stays the folder of the imports
// until Path is left again, also across closing and opening the screen.

#include "import/ImportDispatch.h"

#include <QWidget>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kovira {

class LedgerIndexesAside;
class QtForm;
class Session;

class frmImportData : public QWidget {
    Q_OBJECT
public:
    explicit frmImportData(Session& session, QWidget* parent = nullptr);
    ~frmImportData() override;

    QtForm& form() const { return *m_form; }
    QPushButton* button(int index) const;
    // A converter's button by its name (Command3, Command10 ...).
    QPushButton* converterButton(const QString& name) const;
    // The folder the imports read.
    static QString sourceFolder();

    void txtPath_Validate();
    void Command1_Click(int index);
    void ConfirmEraseAllData();
    // The reports of every import run, the latest first.
    void cmdReports_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QBoxLayout* converterColumn();
    void setButtonsEnabled(bool enabled);
    // Runs an import or a converter and shows its report.
    void runImport(ImportProcedure import);
    void showProgress(const ImportProgress& progress);
    void makeHot(int index);
    // The end of the presses: the ledger's indexes built again.
    void endImports();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QLineEdit* m_path = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_other = nullptr;
    QCheckBox* m_third = nullptr;
    QPushButton* m_erase = nullptr;
    QPushButton* m_reports = nullptr;
    int m_hot = -1;
    bool m_running = false;
    std::unique_ptr<LedgerIndexesAside> m_aside;
};

QWidget* openfrmImportData(Session& session, QWidget* parent);

} // namespace kovira
