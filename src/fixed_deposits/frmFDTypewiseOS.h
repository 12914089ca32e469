#pragma once
// The balance of the fixed deposits open on a date, one line per deposit
// type.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmFDTypewiseOS : public QWidget {
    Q_OBJECT
public:
    explicit frmFDTypewiseOS(Session& session, QWidget* parent = nullptr);
    ~frmFDTypewiseOS() override;

    QTableWidget* grid() const { return m_grid; }
    void cmdOK_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmFDTypewiseOS(Session& session, QWidget* parent);

} // namespace kovira
