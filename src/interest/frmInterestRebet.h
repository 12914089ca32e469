#pragma once
// The interest rebate screen: a loan type, a period, a rebate rate, the
// posting date, credit head and narration. The society's rebate is not
// worked out here: Load and Save say so and write nothing.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmInterestRebet : public QWidget {
    Q_OBJECT
public:
    explicit frmInterestRebet(Session& session, QWidget* parent = nullptr);
    ~frmInterestRebet() override;

    QtForm& form() const { return *m_form; }

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmInterestRebet(Session& session, QWidget* parent);

} // namespace kovira
