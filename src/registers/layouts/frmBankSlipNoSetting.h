#pragma once
// The bank slip number screen ("Manage Bank Slip No"): a date range and an
// empty list, as laid out for the bank slip numbers; it reads and writes
// nothing.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmBankSlipNoSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmBankSlipNoSetting(Session& session, QWidget* parent = nullptr);
    ~frmBankSlipNoSetting() override;

    QtForm& form() const { return *m_form; }

private:
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmBankSlipNoSetting(Session& session, QWidget* parent);

} // namespace kovira
