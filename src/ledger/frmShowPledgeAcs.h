#pragma once
// The pledge warning: the open loans a deposit account is pledged to, under a
// warning, with the question whether to go ahead with the closing.

#include "core/Dialogs.h"
#include "ledger/PledgeWarning.h"

#include <QDialog>

class QTableWidget;

namespace kovira {

class frmShowPledgeAcs : public QDialog {
    Q_OBJECT
public:
    frmShowPledgeAcs(const PledgeWarningRequest& request, QWidget* parent = nullptr);

    // Shows the warning modally and returns when it has closed: true when the
    // caller must stop (No, Exit or the close box), false to go ahead (Yes).
    bool ShowPledgeAccount();

    // Yes: go ahead; No: stop; Cancel: left by Exit or the close box, which
    // the caller takes as stop.
    Answer answer() const { return m_answer; }
    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
    Answer m_answer = Answer::Cancel;
};

} // namespace kovira
