#pragma once
// The interest product tool: the interest of one account between two dates
// on the product method, by the shared routine the interest runs use
// (CalcProductInterest), with the holder's name; it writes nothing.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmCalcProduct : public QWidget {
    Q_OBJECT
public:
    explicit frmCalcProduct(Session& session, QWidget* parent = nullptr);
    ~frmCalcProduct() override;

    QtForm& form() const { return *m_form; }
    // The holder of the account number of the kind chosen.
    void lookupHolder();
    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmCalcProduct(Session& session, QWidget* parent);

} // namespace kovira
