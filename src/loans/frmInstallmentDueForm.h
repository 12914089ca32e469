#pragma once
// The small window that shows a run of the instalment-due engine: a line
// naming the loan at hand above a progress bar. It is shown for the run and
// closed after it (also when the run fails).

#include "loans/InstalmentDues.h"

#include <QWidget>

class QLabel;

namespace kovira {

class Session;
class UCProgressBar;

class frmInstallmentDueForm : public QWidget {
    Q_OBJECT
public:
    explicit frmInstallmentDueForm(Session& session, QWidget* parent = nullptr);

    // Shows the window, runs the engine and closes the window. True when the
    // due table holds the new rows.
    bool CalcInstDue(const InstDueRequest& request);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    QLabel* m_label = nullptr;
    UCProgressBar* m_bar = nullptr;
};

// A run in a window of its own (what the program registers with
// setInstalmentDueWindow).
bool runInstalmentDueWindow(Session& session, const InstDueRequest& request);

} // namespace kovira
