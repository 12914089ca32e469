#pragma once
// The bank reconciliation screen: the society's bank heads in a list over an
// empty grid of five columns. It reads the bank heads once, when it opens,
// and writes nothing.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmBankReconsilation : public QWidget {
    Q_OBJECT
public:
    explicit frmBankReconsilation(Session& session, QWidget* parent = nullptr);
    ~frmBankReconsilation() override;
    QtForm& form() const { return *m_form; }

private:
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmBankReconsilation(Session& session, QWidget* parent);

} // namespace kovira
