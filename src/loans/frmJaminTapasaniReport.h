#pragma once
// The guarantor scrutiny sheet of a loan application: the applicant's and
// the two guarantors' member numbers (each shows its name and how many open
// loans the member already guarantees), the date and the applied amount; OK
// prints the sheet in the screen language.

#include <QWidget>

#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmJaminTapasaniReport : public QWidget {
    Q_OBJECT
public:
    explicit frmJaminTapasaniReport(Session& session, QWidget* parent = nullptr);
    ~frmJaminTapasaniReport() override;

    // Leaving member box n (1 to 3): the number padded, the name and the
    // count of guarantees shown.
    void txtMno_Validate(int n);
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmJaminTapasaniReport(Session& session, QWidget* parent);

} // namespace kovira
