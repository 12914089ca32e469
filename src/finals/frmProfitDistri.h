#pragma once
// The profit distribution screen: the heads of ProfitDevider with their
// percentages, and on Show their amounts, under the profit account typed or
// picked from the heads. It writes nothing.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmProfitDistri : public QWidget {
    Q_OBJECT
public:
    explicit frmProfitDistri(Session& session, QWidget* parent = nullptr);
    ~frmProfitDistri() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    void cmdShow_Click();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void list(bool withAmounts);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmProfitDistri(Session& session, QWidget* parent);

} // namespace kovira
