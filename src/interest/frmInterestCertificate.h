#pragma once
// The interest certificate screen: a member, the period and the report date;
// OK shows the member's certificate (InterestCertificate.h) in the preview.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmInterestCertificate : public QWidget {
    Q_OBJECT
public:
    explicit frmInterestCertificate(Session& session, QWidget* parent = nullptr);
    ~frmInterestCertificate() override;

    QtForm& form() const { return *m_form; }
    // The member number left: padded and named.
    void memberLeft();
    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QString m_named;   // the member whose name the screen shows
};

QWidget* openfrmInterestCertificate(Session& session, QWidget* parent);

} // namespace kovira
