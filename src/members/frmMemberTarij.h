#pragma once
// The member count summary of a period: the members at its start, those
// admitted and those closed within it, and the members at its end (the first
// figure plus the second less the third). A double-click on a figure or its
// caption lists the members behind it under the society's name and the
// list's heading; the list prints as the grid shows it. It reads only.

#include "members/MemberRegisters.h"

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmMemberTarij : public QWidget {
    Q_OBJECT
public:
    explicit frmMemberTarij(Session& session, QWidget* parent = nullptr);
    ~frmMemberTarij() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdOK_Click();
    void showList(MemberCount figure);
    void cmdPrint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The society's name and the list's heading over the column captions.
    void ShowListTitle();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QString m_listHeading = QStringLiteral(" ");
};

QWidget* openfrmMemberTarij(Session& session, QWidget* parent);

} // namespace kovira
