#pragma once
// The member label screen ("Member Label Print"): the open members with their
// marks for label printing, marked or unmarked one by one or all at once, and
// the labels of the marked members, two to a row. The rules live in
// registers/MemberLabels.h.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmLabelPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmLabelPrint(Session& session, QWidget* parent = nullptr);
    ~frmLabelPrint() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void loadMembers();
    // Marks or unmarks the member of a list row; the empty rows change nothing.
    void toggleMark(int row);
    void markAll(bool marked);
    void printLabels();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmLabelPrint(Session& session, QWidget* parent);

} // namespace kovira
