#pragma once
// The account number change: the kind, the old and the new number, Change
// and Cancel (also Esc).

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmChangeAcNo : public QWidget {
    Q_OBJECT
public:
    explicit frmChangeAcNo(Session& session, QWidget* parent = nullptr);
    ~frmChangeAcNo() override;

    QtForm& form() const { return *m_form; }
    void cmdOK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    bool m_checking = false;
};

QWidget* openfrmChangeAcNo(Session& session, QWidget* parent);

} // namespace kovira
