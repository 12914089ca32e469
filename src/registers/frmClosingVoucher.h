#pragma once
// The reprint of a closed account's closing voucher, for one account kind
// (VType, set by the report menu that opens it): daily deposit "PIPG",
// monthly deposit "PIMA", fixed deposit "FIXD", loan "LOAN", member "MEMB" or
// saving "SAVE". The clerk types or looks up the account; Print hands it to
// the closing-voucher printer of the kind, which finds the closing itself.
// Reads only.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmClosingVoucher : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString VType READ vType WRITE setVType)
public:
    explicit frmClosingVoucher(Session& session, QWidget* parent = nullptr);
    ~frmClosingVoucher() override;

    QtForm& form() const { return *m_form; }
    QString vType() const { return m_vType; }
    // Sets the kind: the caption and, for a fixed deposit, the closing date.
    void setVType(const QString& kind);

    // Leaving the account number: padded, the holder's name shown, and for a
    // fixed deposit its latest closing date (empty when it has none).
    void accountEntered();
    void printVoucher();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QString m_vType;
};

QWidget* openfrmClosingVoucher(Session& session, QWidget* parent);

} // namespace kovira
