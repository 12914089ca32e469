#pragma once
// The central error display: the screen's display name, the procedure and
// the description, in yellow and cyan on black. The error number is written
// into the dialog below its visible area. Exit (also Escape and Enter)
// closes it.

#include "core/Dialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kovira {

class frmErrorShow : public QDialog {
    Q_OBJECT
public:
    explicit frmErrorShow(QWidget* parent = nullptr);
    void ShowReport(const ErrorReport& report);

private:
    QLabel* lblForm;
    QLabel* lblProcedure;
    QLabel* lblDescription;
    QLabel* lblErrNo;
    QPushButton* cmdExit;
};

} // namespace kovira
