#pragma once
// The member order ("Arrange Recovery Statement"): the members of an office
// under ID 1 or ID 2 with their order numbers, which the clerk retypes; Save
// writes the numbers that changed.

#include "recovery/RecoveryLists.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmVasu_Arrange : public QWidget {
    Q_OBJECT
public:
    explicit frmVasu_Arrange(Session& session, QWidget* parent = nullptr);
    ~frmVasu_Arrange() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    void cmdShow_Click();
    void cmdSave_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<MemberListLine> m_shown;
    bool m_shownById1 = false;
    bool m_hasList = false;
};

QWidget* openfrmVasu_Arrange(Session& session, QWidget* parent);

} // namespace kovira
