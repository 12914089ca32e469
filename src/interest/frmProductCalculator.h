#pragma once
// The daily-deposit product calculator: an account and a period; OK lists
// the account's opening product, its balance on the 10th of every month of
// the period and the total product (ProductCalculator.h). The deposit
// closing screen opens it with the account and the period preset.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmProductCalculator : public QWidget {
    Q_OBJECT
public:
    explicit frmProductCalculator(Session& session, QWidget* parent = nullptr);
    ~frmProductCalculator() override;

    // What an opener fills in before showing the screen; the figures come
    // when OK is pressed.
    void preset(const QString& acNo, const QDate& from, const QDate& upto);

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmProductCalculator(Session& session, QWidget* parent);

} // namespace kovira
