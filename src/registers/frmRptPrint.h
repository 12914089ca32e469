#pragma once
// The report criteria dialog: one window through which the society's column
// reports are asked for by their report code (RTyp, set by the report menus).
// Setting the code runs the load steps for it: the criteria the report needs
// (dates, number boxes, a choice list of loan types, agents, dividend years
// or schemes, the loans' reference names) are shown with their captions, and
// the caption names the report. OK runs the report (registers/ReportCatalogue.h),
// Printer Setup shows the installed printers, and Set Default Printer stores
// the chosen one as the report's own printer.

#include "registers/ReportCatalogue.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kovira {

class Session;

class frmRptPrint : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString RTyp READ RTyp WRITE setRTyp)
public:
    explicit frmRptPrint(Session& session, QWidget* parent = nullptr);
    ~frmRptPrint() override;

    QString RTyp() const { return m_rtyp; }
    // Sets the report code and loads the dialog afresh for it.
    void setRTyp(const QString& code);

    void cmdOK_Click();
    void cmdPrinterSetup_Click();
    void cmdSetDefaultPrinter_Click();
    // Names the dialog after the report of the code.
    void SetReportTitle();

    // The criteria as they stand.
    ReportChoice criteria() const;
    // The window's height in twips: 3930 with the printer area collapsed,
    // 5745 with it shown.
    int heightTwips() const { return m_heightTwips; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void designState();
    void loadSteps();
    void layoutStep(const ReportCodeDef* def);
    void setHeightTwips(int twips);
    void keyUp(QLineEdit* field, int key, Qt::KeyboardModifiers modifiers);
    // The dialog stands at the top left of the main window's area.
    void placeTopLeft();

    Session& m_session;
    QString m_rtyp;
    int m_heightTwips = 3930;

    QLabel* m_lblFrom = nullptr;
    QDateEdit* m_from = nullptr;
    QLabel* m_lblTo = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_lblFromNo = nullptr;
    QLineEdit* m_fromNo = nullptr;
    QLabel* m_lblToNo = nullptr;
    QLineEdit* m_toNo = nullptr;
    QLabel* m_lblList = nullptr;
    QComboBox* m_list = nullptr;
    QLabel* m_lblRef = nullptr;
    QComboBox* m_ref = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_printerSetup = nullptr;
    QListWidget* m_printers = nullptr;
    QPushButton* m_setPrinter = nullptr;
};

QWidget* openfrmRptPrint(Session& session, QWidget* parent);

} // namespace kovira
