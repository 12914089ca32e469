#pragma once
// The voucher print screen: prints one voucher on the single voucher form for
// a line of the day book that has no single ledger row behind it. The opener
// gives the side of the line ("Cr" the credit voucher, "Dr" the debit
// voucher), the head, the amount and the date; the user completes the voucher
// number, the enclosure line and the narration and presses Print, as often as
// needed. Each opening is a screen of its own.

#include <QDate>
#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmVoucherPrint : public QWidget {
    Q_OBJECT
public:
    // VType "Cr" or "Dr"; any other side keeps the design's caption and an
    // empty narration.
    frmVoucherPrint(Session& session, const QString& VType, QWidget* parent = nullptr);
    ~frmVoucherPrint() override;

    const QString& VType() const { return m_vType; }
    // The opener's values: the head, the amount as the day book shows it,
    // the date.
    void setVoucher(const QString& head, const QString& amountText, const QDate& date);

    QtForm& form() const { return *m_form; }

    // The Print button: the voucher as the fields stand, in the modal
    // preview. An amount that is not a whole amount is refused.
    void printVoucher();

private:
    Session& m_session;
    QString m_vType;
    std::unique_ptr<QtForm> m_form;
};

// Opens a new voucher print screen for a day-book line.
frmVoucherPrint* openfrmVoucherPrint(Session& session, QWidget* parent, const QString& VType,
                                     const QString& head, const QString& amountText, const QDate& date);

} // namespace kovira
