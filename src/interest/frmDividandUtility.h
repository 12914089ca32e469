#pragma once
// The dividend calculation screen: a year's dividend on every member's share
// capital by one of three methods (Dividend.h), and the doors to the register
// with its transfers and to the payment voucher.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmDividandUtility : public QWidget {
    Q_OBJECT
public:
    explicit frmDividandUtility(Session& session, QWidget* parent = nullptr);
    ~frmDividandUtility() override;

    QtForm& form() const { return *m_form; }
    bool entryMode() const { return m_entry; }

    // "Dividand Calculation": the entry panel opens.
    void beginEntry();
    // The year field left: the questions get their dates; a calculated year
    // shows its stored parameters, locked.
    void validateYear();
    // OK: the calculation of the year.
    void runCalculation();
    // Cancel: the entry panel closes.
    void cancelEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntry(bool on);
    void showOnDate();
    void lockParameters(bool locked);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    bool m_entry = false;
    bool m_running = false;
};

QWidget* openfrmDividandUtility(Session& session, QWidget* parent);

} // namespace kovira
