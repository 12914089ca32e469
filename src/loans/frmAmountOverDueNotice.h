#pragma once
// Overdue notices on pre-printed stationery for the loans of the due table
// whose overdue instalments lie in a range: numbered, dated and printed on
// the layout of the notice type, and, when chosen, the notice charge debited
// to each loan (OverdueNotices.h). Setup opens the layout of the type.

#include <QWidget>

#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmAmountOverDueNotice : public QWidget {
    Q_OBJECT
public:
    explicit frmAmountOverDueNotice(Session& session, QWidget* parent = nullptr);
    ~frmAmountOverDueNotice() override;

    void cmdPreview_Click();
    QWidget* cmdSetup_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmAmountOverDueNotice(Session& session, QWidget* parent);

} // namespace kovira
