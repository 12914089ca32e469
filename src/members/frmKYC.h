#pragma once
// The KYC form: the layout of a know-your-customer application (identity,
// addresses, income and occupation), kept for the clerk to fill in and
// print by hand. It reads and stores nothing, and its buttons do nothing.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmKYC : public QWidget {
    Q_OBJECT
public:
    explicit frmKYC(Session& session, QWidget* parent = nullptr);
    ~frmKYC() override;

private:
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmKYC(Session& session, QWidget* parent);

} // namespace kovira
