#pragma once
// The receipt print screen ("Fee Receipt Print"): every receipt whose number
// lies in a range, printed again on blank paper (the two-copy counter
// receipt) or on the society's receipt stationery. The member receipt
// vouchers open it with their own number in both fields. The rules live in
// registers/ReceiptRange.h.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmReceiptPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmReceiptPrint(Session& session, QWidget* parent = nullptr);
    ~frmReceiptPrint() override;

    QtForm& form() const { return *m_form; }
    // Puts the range into txtFrmNo and txtTo_No, as a caller does before showing it.
    void setRange(const QString& from, const QString& to);
    // OK: one print run over the range.
    void printRange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QString m_offeredTo; // the upper number the screen last put there itself
};

QWidget* openfrmReceiptPrint(Session& session, QWidget* parent);

} // namespace kovira
