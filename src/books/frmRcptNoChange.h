#pragma once
// The receipt number change of a multi-line receipt or new-loan payout
// voucher: the old number, the new number, OK and Cancel (also Esc).

#include <QWidget>
#include <memory>
#include <optional>

namespace kovira {

class QtForm;
class Session;

class frmRcptNoChange : public QWidget {
    Q_OBJECT
public:
    explicit frmRcptNoChange(Session& session, QWidget* parent = nullptr);
    ~frmRcptNoChange() override;

    QtForm& form() const { return *m_form; }
    void cmdOK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The number typed in a field: a whole number, or nothing (said) when it
    // cannot be read whole.
    std::optional<double> typedNumber(const QString& field);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    bool m_checking = false;
};

QWidget* openfrmRcptNoChange(Session& session, QWidget* parent);

} // namespace kovira
