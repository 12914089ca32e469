#pragma once
// The offices (MMFirmms) on the record navigator: id, name, address, two
// phones and the heading line. An id typed at Add that an office has already
// shows that office for changes (message 7); a stored office keeps its id; an
// office under an audit mark other than "A" is not changed (message 22); an
// office that members or recovery rows still carry is not removed. "Arrange"
// opens the office order, "Set Member ID" the members' office assignment.

#include "forms/QtMasterForm.h"

namespace kovira {

class frmFirmManagement : public QtMasterForm {
    Q_OBJECT
public:
    explicit frmFirmManagement(Session& session, QWidget* parent = nullptr);

    // The two buttons under the fields.
    void cmdArrange_Click();
    void cmdSetMemberID_Click();
    // The words said when the members' office assignment is not in the program.
    static QString assignmentNotAvailableText();

protected:
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void checkRemove(const QSqlRecord& stored) override;
    bool validateField(const QString& name) override;
};

QWidget* openfrmFirmManagement(Session& session, QWidget* parent);

} // namespace kovira
