#pragma once
// The ledger screens that read a period (the ledger of a head or an account,
// the bank ledger, the personal ledger, the multiple ledger print): a screen
// of one form whose frame holds the period's two pickers (QtPeriodPickers.h),
// and what they share: the period's order, a picked day after the working
// date refused as it is left, and the controls' filter taken off before they
// go.
//
// A screen derives from it and calls buildForm first in its constructor.

#include "forms/QtFormBuilder.h"

#include <QWidget>
#include <memory>

class QDateEdit;

namespace kovira {

class Session;

class QtLedgerScreen : public QWidget {
    Q_OBJECT
public:
    ~QtLedgerScreen() override;

    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }

protected:
    QtLedgerScreen(Session& session, QWidget* parent);

    // The screen of one form (screenForm), the period's pickers put into the
    // form's frame `periodFrame`.
    void buildForm(const QString& name, const QString& caption, const QList<ControlSpec>& controls,
                   const QString& periodFrame, ButtonBar buttons = ButtonBar::Bottom);
    // Whether the period picked starts on or before its last day; when it
    // does not, the warning is shown under the screen's title.
    bool periodAccepted();
    // A picker left on a day after the working date: message 43, and the
    // focus goes back to it.
    void refuseLaterDay(QDateEdit* picker);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;

private:
    bool m_refusingDay = false;
};

} // namespace kovira
