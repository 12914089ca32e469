#pragma once
// The collection sheets of an agent's rounds: the agent, the from-date and
// the kind of sheet (daily, one week, two weeks), with or without the
// account lines, shown in the preview from which they print.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;
enum class SheetKind;

class frmDailyBlankForm : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyBlankForm(Session& session, QWidget* parent = nullptr);
    ~frmDailyBlankForm() override;

    QtForm& form() const { return *m_form; }

    void cmdOK_Click();
    void cmdPrint_Click();
    void ShowTwoWeekSheet();
    void ShowOneWeekSheet();
    void ShowDailySheet();

private:
    void showSheet(SheetKind kind);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmDailyBlankForm(Session& session, QWidget* parent);

} // namespace kovira
