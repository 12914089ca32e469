#pragma once
// The older balance transfer: one amount from a debit side to a credit side,
// each an account of a kind or a ledger head. It enters new transfers only;
// the menu opens it in place of the voucher when [GENERAL]
// BalanceTransferTransfer is "1".

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;

namespace kovira {

class QtForm;
class Session;

class frmOldBalanceTransfer : public QWidget {
    Q_OBJECT
public:
    explicit frmOldBalanceTransfer(Session& session, QWidget* parent = nullptr);
    ~frmOldBalanceTransfer() override;

    QtForm& form() const { return *m_form; }
    bool adding() const { return m_adding; }

    // What the buttons do: "cmdAdd", "cmdUpdate", "cmdCancel", "cmdExit".
    void pressButton(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Side {
        QComboBox* type = nullptr;
        QComboBox* mType = nullptr;
        QLineEdit* acNo = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* head = nullptr;
    };
    void kindLeft(const Side& side);
    void accountLeft(const Side& side);
    void lookup(const Side& side);
    void update();
    void clearFields();
    const Side* sideOf(QObject* field) const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    Side m_from, m_into;
    bool m_adding = false;
};

QWidget* openfrmOldBalanceTransfer(Session& session, QWidget* parent);

} // namespace kovira
