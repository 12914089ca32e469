#pragma once
// Lock/ unlock interest date: sets the last interest date of every open
// account of one kind (of one loan product or deposit scheme).

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmLockUnlockInterestDate : public QWidget {
    Q_OBJECT
public:
    explicit frmLockUnlockInterestDate(Session& session, QWidget* parent = nullptr);
    ~frmLockUnlockInterestDate() override;

    QtForm& form() const { return *m_form; }
    void cmdOK();

private:
    void kindChosen();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

QWidget* openfrmLockUnlockInterestDate(Session& session, QWidget* parent);

} // namespace kovira
